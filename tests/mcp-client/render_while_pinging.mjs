// Calls one long tool with the official TypeScript client while a second
// client pings the same server every 250 ms (or, given a second tool, calls
// that tool without arguments), then pings once more; prints what happened
// as one JSON object on standard output:
// {"elapsed_ms", "result": {"isError", "types", "text"} or {"thrown"},
//  "pings": [{"ok", "ms", "during"}], "after": {"ok", "ms"}}, where "during"
// says that the ping was answered before the long tool.
//
//   node render_while_pinging.mjs <url> <token> <tool> <arguments.json> [<second tool>]

import { readFileSync } from 'node:fs';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';

const [url, token, tool, argumentsFile, sideTool] = process.argv.slice(2);
const toolArguments = JSON.parse(readFileSync(argumentsFile, 'utf8'));

async function connect() {
  const client = new Client({ name: 'corvalinde-tests', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  await client.connect(transport);
  return client;
}

async function timedPing(client) {
  const start = process.hrtime.bigint();
  try {
    if (sideTool) {
      const answer = await client.callTool({ name: sideTool, arguments: {} }, undefined, { timeout: 120000 });
      if (answer.isError) throw new Error(JSON.stringify(answer.content));
    } else {
      await client.ping({ timeout: 10000 });
    }
    return { ok: true, ms: Number(process.hrtime.bigint() - start) / 1e6, during: !done };
  } catch (error) {
    return { ok: false, ms: Number(process.hrtime.bigint() - start) / 1e6, thrown: String(error.message ?? error) };
  }
}

let done = false;
const caller = await connect();
const pinger = await connect();
const pings = [];
const pinging = (async () => {
  while (!done) {
    pings.push(await timedPing(pinger));
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
})();

const start = process.hrtime.bigint();
let result;
try {
  const answer = await caller.callTool({ name: tool, arguments: toolArguments }, undefined, { timeout: 120000 });
  const text = answer.content.find((item) => item.type === 'text');
  result = { isError: answer.isError ?? false, types: answer.content.map((item) => item.type), text: text?.text ?? null };
} catch (error) {
  result = { thrown: String(error.message ?? error), code: error.code ?? null };
}
const elapsed = Number(process.hrtime.bigint() - start) / 1e6;
done = true;
await pinging;
const after = await timedPing(pinger);
await caller.close().catch(() => {});
await pinger.close().catch(() => {});
process.stdout.write(JSON.stringify({ elapsed_ms: elapsed, result, pings, after }) + '\n');
