// Developer save copies (lib/devSaves.js) on the backend that backend/run starts: a
// client stores and fetches d_<name>.txt, and nothing else.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const s = require('./support');

async function refused(promise, code) {
  await assert.rejects(promise, (error) => {
    assert.equal(error.code, code, error.message);
    return true;
  });
}

const name = () => `d_t${crypto.randomBytes(6).toString('hex')}.txt`;

test('a client stores a developer save copy, replaces it, and anyone fetches it by name', async () => {
  const file = name();
  const client = s.anonymous();
  await client.uploadFile(file, Buffer.from('first'));
  await client.uploadFile(file, Buffer.from('second'));
  const answer = await fetch(`${s.url}/files/${s.appId}/${file}`);
  assert.equal(answer.status, 200);
  assert.equal(await answer.text(), 'second');
});

test('a client stores no other file, and no copy too large or empty', async () => {
  const client = s.anonymous();
  for (const other of ['forReview100.txt', 'd_.txt', 'd_a.b.txt', 'd_a.html', 'e_a.txt', `d_${'x'.repeat(33)}.txt`])
    await refused(client.uploadFile(other, Buffer.from('x')), 130);
  await refused(client.uploadFile(name(), Buffer.alloc((1 << 20) + 1, 'x')), 130);
  await refused(client.uploadFile(name(), Buffer.alloc(0)), 130);
});
