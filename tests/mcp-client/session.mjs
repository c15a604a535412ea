// Drives an MCP server with the official TypeScript client and prints what
// each step gave, as one JSON array on standard output.
//
//   node session.mjs http <url> <token> <steps.json>
//   node session.mjs stdio <bridge program> <steps.json>
//
// The steps file holds an array of {"do": "ping"}, {"do": "listTools"} or
// {"do": "callTool", "name": ..., "arguments": {...}}. Each result is the
// client's answer, or {"thrown": message, "code": code} when the client threw.
// Over stdio the bridge is started with the client's default environment.

import { readFileSync } from 'node:fs';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';

const [mode, ...rest] = process.argv.slice(2);
let transport;
let stepsFile;
if (mode === 'http') {
  const [url, token, file] = rest;
  transport = new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  stepsFile = file;
} else if (mode === 'stdio') {
  const [bridge, file] = rest;
  transport = new StdioClientTransport({ command: bridge, args: [], stderr: 'inherit' });
  stepsFile = file;
} else {
  console.error('usage: session.mjs http <url> <token> <steps.json> | stdio <bridge> <steps.json>');
  process.exit(2);
}

const steps = JSON.parse(readFileSync(stepsFile, 'utf8'));
const client = new Client({ name: 'corvalinde-tests', version: '1.0.0' });
const results = [];
try {
  await client.connect(transport);
  results.push({ connected: true, server: client.getServerVersion(), instructions: client.getInstructions() });
  for (const step of steps) {
    try {
      if (step.do === 'ping') {
        results.push(await client.ping());
      } else if (step.do === 'listTools') {
        results.push(await client.listTools());
      } else if (step.do === 'callTool') {
        results.push(await client.callTool({ name: step.name, arguments: step.arguments ?? {} }));
      } else {
        results.push({ thrown: `unknown step ${step.do}` });
      }
    } catch (error) {
      results.push({ thrown: String(error.message ?? error), code: error.code ?? null });
    }
  }
} catch (error) {
  results.push({ connected: false, thrown: String(error.message ?? error) });
} finally {
  await client.close().catch(() => {});
}
process.stdout.write(JSON.stringify(results) + '\n');
