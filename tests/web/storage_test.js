// web/storage.js in node, on fake-indexeddb (an IndexedDB held in memory) and a Web Locks
// stand-in: per-file records, what one tab does to another tab's files, the old folder's
// carry-over, the one-tab lock and its hand-over, and the causes the page names.
//   node storage_test.js SOURCE_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const { IDBFactory } = require('fake-indexeddb');

const src = path.resolve(process.argv[2] || path.join(__dirname, '..', '..'));
const VelkStorage = require(path.join(src, 'web', 'storage.js'));
let failures = 0;
const checks = [];
function check(name, f) { checks.push([name, f]); }

const bytes = (text) => new Uint8Array(Buffer.from(text));
const text = (data) => (data ? Buffer.from(data).toString() : null);
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

// The Web Locks API as the storage uses it: exclusive locks, ifAvailable, steal, signal.
class Locks {
  constructor() { this.held = new Map(); this.waiting = new Map(); }
  request(name, options, callback) {
    if (typeof options === 'function') [options, callback] = [{}, options];
    return new Promise((resolve, reject) => {
      const entry = { callback, resolve, reject };
      const holder = this.held.get(name);
      if (options.steal) {
        if (holder) {
          this.held.delete(name);
          holder.reject(Object.assign(new Error('stolen'), { name: 'AbortError' }));
        }
        this.grant(name, entry);
      } else if (!holder) {
        this.grant(name, entry);
      } else if (options.ifAvailable) {
        Promise.resolve(callback(null)).then(resolve, reject);
      } else {
        const queue = this.waiting.get(name) || [];
        queue.push(entry);
        this.waiting.set(name, queue);
        if (options.signal) {
          options.signal.addEventListener('abort', () => {
            const i = queue.indexOf(entry);
            if (i >= 0) queue.splice(i, 1);
            reject(Object.assign(new Error('aborted'), { name: 'AbortError' }));
          });
        }
      }
    });
  }
  grant(name, entry) {
    this.held.set(name, entry);
    Promise.resolve().then(() => entry.callback({ name })).then((value) => {
      this.release(name, entry);
      entry.resolve(value);
    }, (error) => {
      this.release(name, entry);
      entry.reject(error);
    });
  }
  release(name, entry) {
    if (this.held.get(name) !== entry) return;
    this.held.delete(name);
    const next = (this.waiting.get(name) || []).shift();
    if (next) this.grant(name, next);
  }
}

// A BroadcastChannel that does not keep node running: a check that never finishes then ends
// the run, and is counted as failed.
class Channel extends BroadcastChannel {
  constructor(name) {
    super(name);
    this.unref();
  }
}

// A tab of the page: its folder in memory, what it said, and its storage.
function tab(world, { name = 'velkarune-test', locks = world.locks, indexedDB = world.idb,
                      files = {} } = {}) {
  const t = { files: new Map(Object.entries(files).map(([k, v]) => [k, bytes(v)])), said: [],
              otherTab: null, handedOver: false, timers: [] };
  t.storage = VelkStorage.create({
    indexedDB, locks, Channel, name,
    files: { read: (n) => t.files.get(n) || null, write: (n, b) => t.files.set(n, b) },
    say: (cause) => t.said.push(cause),
    otherTab: (takeOver) => { t.otherTab = takeOver; },
    handedOver: () => { t.handedOver = true; },
    now: () => world.clock,
    setTimeout: (f, ms) => { const timer = { f, ms }; t.timers.push(timer); return timer; },
    clearTimeout: (timer) => { t.timers = t.timers.filter((x) => x !== timer); },
  });
  t.write = (n, v) => { t.files.set(n, bytes(v)); return t.storage.store(n); };
  t.read = (n) => text(t.files.get(n));
  t.fire = (ms) => {
    const due = t.timers.filter((x) => x.ms === ms);
    t.timers = t.timers.filter((x) => x.ms !== ms);
    due.forEach((x) => x.f());
  };
  return t;
}
function world() { return { idb: new IDBFactory(), locks: null, clock: 1000 }; }

// The records of a database: {name: text}.
async function records(idb, name = 'velkarune-test') {
  const db = await new Promise((resolve, reject) => {
    const request = idb.open(name);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const all = await new Promise((resolve) => {
    db.transaction('files').objectStore('files').getAll().onsuccess = (e) => resolve(e.target.result);
  });
  db.close();
  return Object.fromEntries(all.map((r) => [r.name, text(r.bytes)]));
}

check('files are stored one by one and read back before the game starts', async () => {
  const w = world();
  const a = tab(w);
  await a.storage.start();
  assert.strictEqual(await a.write('config.txt', 'keys 1'), 'stored');
  w.clock++;
  assert.strictEqual(await a.write('savedata.wgd', 'save 1'), 'stored');
  assert.strictEqual(await a.storage.store('absent.txt'), 'missing');
  assert.deepStrictEqual(await records(w.idb), { 'config.txt': 'keys 1', 'savedata.wgd': 'save 1' });
  const b = tab(w);
  await b.storage.start();
  assert.deepStrictEqual([b.read('config.txt'), b.read('savedata.wgd')], ['keys 1', 'save 1']);
  assert.deepStrictEqual([a.said, b.said], [[], []]);
});

check('a tab that writes config.txt leaves the save another tab stored (no folder mirror)', async () => {
  const w = world();
  const a = tab(w);  // on the title, no save
  await a.storage.start();
  const b = tab(w);
  await b.storage.start();
  assert.strictEqual(await b.write('savedata.wgd', 'from b'), 'stored');
  assert.strictEqual(await a.write('config.txt', 'keys of a'), 'stored');
  assert.deepStrictEqual(await records(w.idb), { 'config.txt': 'keys of a', 'savedata.wgd': 'from b' });
});

check('a stale tab never writes over a newer save; its own next writes still go', async () => {
  for (const [what, before] of [['a save read before', 'old save'], ['no save read', null]]) {
    const w = world();
    if (before) {
      const first = tab(w);
      await first.storage.start();
      await first.write('savedata.wgd', before);
    }
    const a = tab(w);
    await a.storage.start();
    const b = tab(w);
    await b.storage.start();
    w.clock += 10;
    assert.strictEqual(await b.write('savedata.wgd', 'newer'), 'stored');
    w.clock -= 5;  // a's clock behind b's: the stamps do not depend on it
    assert.strictEqual(await a.write('savedata.wgd', 'stale'), 'newer', what);
    assert.deepStrictEqual(a.said, ['newer'], what);
    assert.strictEqual(a.storage.refused, 1, what);
    assert.strictEqual((await records(w.idb))['savedata.wgd'], 'newer', what);
    // b, which wrote last, goes on writing.
    assert.strictEqual(await b.write('savedata.wgd', 'newest'), 'stored', what);
    assert.strictEqual((await records(w.idb))['savedata.wgd'], 'newest', what);
  }
});

check('each world has its own database', async () => {
  const w = world();
  const one = tab(w, { name: 'velkarune-aaaa' });
  const two = tab(w, { name: 'velkarune-bbbb' });
  await one.storage.start();
  await two.storage.start();
  await one.write('savedata.wgd', 'world one');
  await two.write('savedata.wgd', 'world two');
  assert.deepStrictEqual(await records(w.idb, 'velkarune-aaaa'), { 'savedata.wgd': 'world one' });
  assert.deepStrictEqual(await records(w.idb, 'velkarune-bbbb'), { 'savedata.wgd': 'world two' });
});

// IDBFS's database of the folder as the page kept it before.
async function oldFolder(idb, entries) {
  const db = await new Promise((resolve) => {
    const request = idb.open('/save', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA');
    request.onsuccess = () => resolve(request.result);
  });
  const transaction = db.transaction('FILE_DATA', 'readwrite');
  for (const [key, value] of Object.entries(entries)) transaction.objectStore('FILE_DATA').put(value, key);
  await new Promise((resolve) => { transaction.oncomplete = resolve; });
  db.close();
}

check('the old /save database is carried over once, into an empty world database', async () => {
  const w = world();
  const file = (t, time) => ({ timestamp: new Date(time), mode: 0o100644, contents: bytes(t) });
  await oldFolder(w.idb, {
    '/save': { timestamp: new Date(5), mode: 0o40777 },
    '/save/config.txt': file('old keys', 5),
    '/save/savedata.wgd': file('old save', 6),
    '/save/savedata.wgd.tmp': file('half', 7),
  });
  const a = tab(w);
  await a.storage.start();
  assert.strictEqual(a.storage.carried, 2);
  assert.deepStrictEqual([a.read('config.txt'), a.read('savedata.wgd')], ['old keys', 'old save']);
  assert.deepStrictEqual(await records(w.idb), { 'config.txt': 'old keys', 'savedata.wgd': 'old save' });
  // Once: a save made since is not put back to the old one.
  await a.write('savedata.wgd', 'new save');
  const b = tab(w);
  await b.storage.start();
  assert.strictEqual(b.storage.carried, 0);
  assert.strictEqual(b.read('savedata.wgd'), 'new save');
  // Another world on the site starts from the old folder too, in its own database.
  const other = tab(w, { name: 'velkarune-other' });
  await other.storage.start();
  assert.strictEqual(other.read('savedata.wgd'), 'old save');
});

check('without an old database none is made', async () => {
  const w = world();
  const a = tab(w);
  await a.storage.start();
  const names = (await w.idb.databases()).map((d) => d.name);
  assert.deepStrictEqual(names, ['velkarune-test']);
});

check('one tab plays: the second waits, takes over when asked, after the first stopped writing', async () => {
  const w = world();
  w.locks = new Locks();
  const a = tab(w);
  await a.storage.start();
  assert.strictEqual(a.storage.playing, true);
  let bStarted = false;
  const b = tab(w);
  const bStart = b.storage.start().then(() => { bStarted = true; });
  await tick();
  await tick();
  assert.strictEqual(typeof b.otherTab, 'function', 'the second tab is told another tab plays');
  assert.strictEqual(bStarted, false, 'and does not start');
  // The first tab is in the middle of two writes when the second takes over.
  const writes = [a.write('savedata.wgd', 'last of a'), a.write('config.txt', 'keys of a')];
  b.otherTab();
  await bStart;
  assert.deepStrictEqual(await Promise.all(writes), ['stored', 'stored']);
  assert.strictEqual(a.handedOver, true);
  assert.deepStrictEqual([b.read('savedata.wgd'), b.read('config.txt')], ['last of a', 'keys of a'],
                         'b read after a finished writing');
  // The first tab writes nothing more; the second does.
  assert.strictEqual(await a.write('config.txt', 'from a'), 'stopped');
  assert.strictEqual(await b.write('config.txt', 'from b'), 'stored');
  assert.deepStrictEqual(await records(w.idb), { 'savedata.wgd': 'last of a', 'config.txt': 'from b' });
  assert.strictEqual(a.storage.writes, 2);
  assert.deepStrictEqual(b.timers, [], 'no steal pending once the lock came');
});

check('a tab that does not answer is overruled: the lock is taken, it stops writing', async () => {
  const w = world();
  w.locks = new Locks();
  const a = tab(w, { locks: w.locks });
  await a.storage.start();
  const b = tab(w, { locks: w.locks, name: 'velkarune-test' });
  // a hears nothing, as a frozen tab would not.
  const bStart = b.storage.start();
  await tick();
  await tick();
  const realPost = BroadcastChannel.prototype.postMessage;  // unanswered
  BroadcastChannel.prototype.postMessage = function () {};
  try {
    b.otherTab();
  } finally {
    BroadcastChannel.prototype.postMessage = realPost;
  }
  await tick();
  assert.strictEqual(a.handedOver, false);
  b.fire(VelkStorage.stealAfterMs);
  await bStart;
  await tick();
  assert.strictEqual(a.handedOver, true);
  assert.strictEqual(await a.write('savedata.wgd', 'late'), 'stopped');
});

// An IndexedDB whose open fails with `name`, or never answers (name null).
function failingIndexedDB(name) {
  return {
    open() {
      const request = {};
      if (name) {
        setTimeout(() => {
          request.error = { name };
          request.onerror();
        }, 0);
      }
      return request;
    },
  };
}

check('storage that fails lets the game start and names the cause once', async () => {
  const cases = [
    // IndexedDB, what the tab says
    [null, 'private'],
    [failingIndexedDB('InvalidStateError'), 'private'],
    [failingIndexedDB('QuotaExceededError'), 'quota'],
    [failingIndexedDB('SecurityError'), 'blocked'],
    [failingIndexedDB('UnknownError'), 'error'],
  ];
  for (const [idb, cause] of cases) {
    const a = tab(world(), { indexedDB: idb });
    await a.storage.start();
    assert.deepStrictEqual(a.said, [cause], cause);
    assert.strictEqual(a.storage.available, false);
    assert.strictEqual(await a.write('config.txt', 'x'), 'unavailable');
    assert.deepStrictEqual(a.said, [cause]);
    assert.match(VelkStorage.messages[cause], /[ぁ-ん].* \/ [A-Z]/, 'Japanese, then English');
  }
});

check('storage that never answers: the game starts after the time-out', async () => {
  const a = tab(world(), { indexedDB: failingIndexedDB(null) });
  let started = false;
  const start = a.storage.start().then(() => { started = true; });
  await tick();
  assert.strictEqual(started, false);
  a.fire(VelkStorage.timeoutMs);
  await start;
  assert.deepStrictEqual(a.said, ['timeout']);
  assert.strictEqual(VelkStorage.timeoutMs, 8000);
});

check('a full storage found while writing is named as such', async () => {
  const w = world();
  const a = tab(w);
  await a.storage.start();
  // Every later put fails as on a full disk.
  const { IDBObjectStore } = require('fake-indexeddb');
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    throw Object.assign(new Error('full'), { name: 'QuotaExceededError' });
  };
  try {
    assert.strictEqual(await a.write('savedata.wgd', 'big'), 'unavailable');
  } finally {
    IDBObjectStore.prototype.put = put;
  }
  assert.deepStrictEqual(a.said, ['quota']);
});

// A check whose promise never settles would let node end quietly: that is a failure too.
let finished = false;
process.on('exit', (code) => {
  if (!finished && code === 0) {
    console.log('FAIL: a check never finished');
    process.exitCode = 1;
  }
});
(async () => {
  for (const [name, f] of checks) {
    try {
      await f();
      console.log('ok: ' + name);
    } catch (error) {
      failures++;
      console.log('FAIL: ' + name + '\n  ' + (error.stack || error.message));
    }
  }
  finished = true;
  if (failures) {
    console.log(`${failures} failed`);
    process.exit(1);
  }
  console.log('storage logic: all passed');
  process.exit(0);  // the playing tabs' channels would keep node waiting
})();
