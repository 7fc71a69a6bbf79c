// The web build's driver (build/web/driver/xianxia.js under node) plays the driver's scripts and fixtures
// and must write the very dumps the native driver writes, but for one fact: the web build has no threads,
// so the advertising stand-in's answers come on the main thread and its log lines say so.
//
//   node --test tests/web/driver-replay.test.mjs      (XIANXIA_NATIVE: the native xianxia, default build/ci)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const native = process.env.XIANXIA_NATIVE ?? path.join(root, 'build/ci/xianxia');
const web = path.join(root, 'build/web/driver/xianxia.js');
const content = path.join(root, 'content');

function cases() {
  const fixtures = path.join(root, 'tests/fixtures/driver');
  const scripts = path.join(root, 'tests/app/scripts');
  const list = fs.readdirSync(fixtures).filter((name) => name.endsWith('.txt')).map((name) => {
    const run = path.join(fixtures, name.replace(/\.txt$/, '-run.json'));
    return { name, script: path.join(fixtures, name), start: fs.existsSync(run) ? ['--load-run', run] : ['--new-run'] };
  });
  for (const [name, start, pointer] of [
    ['new-run-first-pack.txt', ['--new-run'], 'touch'],
    ['new-run-left-for-the-start-screen.txt', ['--new-run'], 'mouse'],
    ['start-screen-to-first-pack.txt', [], 'mouse'],
  ]) {
    list.push({ name, script: path.join(scripts, name), start: [...start, '--pointer', pointer] });
  }
  return list;
}

// Plays one script in a fresh folder and returns the exit code and every dump it wrote.
const mainThreadWords = /Thread On MainThread: True/g;

function play(command, prefix, c) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `xianxia-web-${prefix}-`));
  try {
    const args = [...command.slice(1), '--headless', '--seed', '5', '--content', content, '--store',
                  path.join(dir, 'store.db'), ...c.start, '--script', c.script];
    const result = spawnSync(command[0], args, { cwd: dir, encoding: 'utf8', timeout: 600_000 });
    const dumps = {};
    for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.json')).sort()) {
      dumps[file] = fs.readFileSync(path.join(dir, file), 'utf8');
    }
    return { status: result.status, stderr: result.stderr, dumps };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

for (const c of cases()) {
  test(`the web driver plays ${c.name} as the native one does`, () => {
    const expected = play([native], 'native', c);
    const got = play([process.execPath, web], 'wasm', c);
    assert.equal(got.status, expected.status, got.stderr.slice(-2000));
    assert.ok(Object.keys(expected.dumps).length > 0, `${c.name} wrote no dump`);
    assert.deepEqual(Object.keys(got.dumps), Object.keys(expected.dumps));
    for (const file of Object.keys(expected.dumps)) {
      got.dumps[file] = got.dumps[file].replace(mainThreadWords, 'Thread On MainThread: False');
      assert.ok(got.dumps[file] === expected.dumps[file], `${c.name}: ${file} differs from the native dump`);
    }
  });
}
