// Measures sequential round trips with the official TypeScript client: n
// pings, then n calls of one tool, each timed alone; prints the medians and
// 99th percentiles in milliseconds as one JSON object.
//
//   node latency.mjs http <url> <token> <n> [tool]
//   node latency.mjs stdio <bridge program> <n> [tool]
//   node latency.mjs sdk-server <n>
//
// "sdk-server" starts the SDK's own Node server (streamable HTTP, answering
// ping) on a free port of 127.0.0.1 in this process and measures the same
// client against it: the yardstick of the design program's endpoint.

import { createServer } from 'node:http';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import { StreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/streamableHttp.js';

const [mode, ...rest] = process.argv.slice(2);

function percentile(sorted, fraction) {
  const index = Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1);
  return sorted[Math.max(0, index)];
}

async function timed(n, call) {
  const times = [];
  for (let i = 0; i < n; ++i) {
    const start = process.hrtime.bigint();
    await call();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  return { p50: percentile(times, 0.5), p99: percentile(times, 0.99), n };
}

// The SDK's server in stateless mode: a new transport per request, as its
// own examples answer plain JSON.
async function startSdkServer() {
  const httpServer = createServer(async (request, response) => {
    const chunks = [];
    for await (const chunk of request) chunks.push(chunk);
    const body = chunks.length ? JSON.parse(Buffer.concat(chunks).toString('utf8')) : undefined;
    const server = new McpServer({ name: 'yardstick', version: '1.0.0' });
    const transport = new StreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
    response.on('close', () => {
      transport.close();
      server.close();
    });
    await server.connect(transport);
    await transport.handleRequest(request, response, body);
  });
  await new Promise((resolve) => httpServer.listen(0, '127.0.0.1', resolve));
  return httpServer;
}

let transport;
let n;
let tool;
let httpServer;
if (mode === 'http') {
  const [url, token, count, name] = rest;
  transport = new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  n = Number(count);
  tool = name;
} else if (mode === 'stdio') {
  const [bridge, count, name] = rest;
  transport = new StdioClientTransport({ command: bridge, args: [], stderr: 'inherit' });
  n = Number(count);
  tool = name;
} else if (mode === 'sdk-server') {
  httpServer = await startSdkServer();
  const { port } = httpServer.address();
  transport = new StreamableHTTPClientTransport(new URL(`http://127.0.0.1:${port}/mcp`));
  n = Number(rest[0]);
} else {
  console.error('usage: latency.mjs http <url> <token> <n> [tool] | stdio <bridge> <n> [tool] | sdk-server <n>');
  process.exit(2);
}

const client = new Client({ name: 'corvalinde-latency', version: '1.0.0' });
await client.connect(transport);
const result = { ping: await timed(n, () => client.ping()) };
if (tool) {
  result.tool = await timed(n, async () => {
    const answer = await client.callTool({ name: tool, arguments: {} });
    if (answer.isError) throw new Error(JSON.stringify(answer));
  });
}
await client.close();
if (httpServer) httpServer.close();
process.stdout.write(JSON.stringify(result) + '\n');
