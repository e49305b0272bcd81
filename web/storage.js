// config.txt and the save file live in /save, each kept as a record of its own in the browser's
// IndexedDB: read into memory before the game starts, and stored one file at a time right after
// the game has written it (MakeDurable names the file). Nothing is ever deleted, and a record
// another tab wrote after this tab read it is never overwritten with this tab's older copy.
//
// One tab plays: the tab that holds the world's Web Lock runs the game; a tab opened while
// another plays says so and offers to take over. The playing tab is then asked (over a
// BroadcastChannel) to stop: it finishes the writes under way, stops writing and lets the lock
// go, and only then does the new tab read the storage.
//
// The database is named per world (Module.velkStorageName, made at build time from a hash of
// the world's packaged files), so two worlds on one site never share a save. The folder the
// game used to keep as a whole (IDBFS's database "/save") is carried over once, into a world's
// database that is still empty.
//
// Without IndexedDB, or when it fails or never answers, the game still runs; the page names
// the cause once, in Japanese and English.
//
// Also loaded by node (tests/web/storage_test.js), which drives VelkStorage.create directly.
var VelkStorage = (function () {
  'use strict';

  var kStore = 'files';          // object store: {name, bytes, stamp}, keyed by name
  var kOldDatabase = '/save';    // IDBFS's database of the whole folder, before per-file records
  var kOldStore = 'FILE_DATA';
  var kTimeoutMs = 8000;         // the storage must answer within this, or the game runs without
  var kStealAfterMs = 5000;      // a tab asked to hand over that does not is overruled

  var kMessages = {
    private: 'このブラウザ（プライベートモードなど）はこのページのデータを保存しません。ゲームは遊べますが、' +
             'セーブとキー設定はページを閉じると消えます。 / This browser keeps no storage for this ' +
             'page (a private window, or storage switched off): the game runs, but saves and key ' +
             'settings are lost when the page closes.',
    quota: 'ブラウザの保存領域がいっぱいです（容量超過）。セーブとキー設定は保存されません。空きを作って' +
           'ください。 / The browser\'s storage for this site is full (quota exceeded): saves and ' +
           'key settings are not kept until space is freed.',
    blocked: 'ブラウザの設定でこのページの保存が拒否されています。セーブとキー設定はページを閉じると' +
             '消えます。 / The browser blocks or denies storage for this page (its settings): saves ' +
             'and key settings are lost when the page closes.',
    timeout: 'ブラウザの保存領域が応答しません。ゲームは遊べますが、セーブとキー設定は保存されません。' +
             ' / The browser\'s storage did not answer within 8 seconds: the game runs, but saves ' +
             'and key settings are not kept.',
    error: 'ブラウザの保存領域でエラーが起きました。セーブとキー設定は保存されません。 / The browser\'s ' +
           'storage failed: saves and key settings are not kept.',
    newer: '別のタブがより新しいファイルを保存したため、このタブの保存は行いませんでした。 / Another ' +
           'tab stored a newer copy of this file, so this tab\'s older copy was not written over it.',
  };

  // The kind of failure an IndexedDB error (or our own name for one) stands for.
  function causeOf(error) {
    var name = error && typeof error === 'object' ? error.name : error;
    if (name === 'QuotaExceededError') return 'quota';
    if (name === 'SecurityError' || name === 'NotAllowedError' || name === 'blocked') return 'blocked';
    // Firefox's private windows refuse to open a database with InvalidStateError.
    if (name === 'InvalidStateError' || name === 'absent') return 'private';
    if (name === 'timeout') return 'timeout';
    return 'error';
  }

  function openDatabase(idb, name) {
    return new Promise(function (resolve, reject) {
      var request = idb.open(name, 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore(kStore, { keyPath: 'name' });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject({ name: 'blocked' }); };
    });
  }

  // The files of IDBFS's old database of the folder, [{name, bytes, stamp}]; none when it does
  // not exist (and it is not made by asking) or cannot be read.
  function readOldFolder(idb) {
    return new Promise(function (resolve) {
      var found = [];
      var request;
      try {
        request = idb.open(kOldDatabase);
      } catch (error) {
        resolve(found);
        return;
      }
      request.onupgradeneeded = function () { request.transaction.abort(); };  // none: make none
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        resolve(found);
      };
      request.onsuccess = function () {
        var db = request.result;
        function done() {
          db.close();
          resolve(found);
        }
        if (!db.objectStoreNames.contains(kOldStore)) {
          done();
          return;
        }
        var transaction = db.transaction(kOldStore, 'readonly');
        var cursorRequest = transaction.objectStore(kOldStore).openCursor();
        cursorRequest.onsuccess = function () {
          var cursor = cursorRequest.result;
          if (!cursor) return;
          var key = String(cursor.key), value = cursor.value;
          var name = key.slice(kOldDatabase.length + 1);
          // Regular files right in the folder (mode S_IFREG), not the half-written .tmp ones.
          if (key.indexOf(kOldDatabase + '/') === 0 && /^[^/]+$/.test(name) && !/\.tmp$/.test(name) &&
              value && value.contents && (value.mode & 0xF000) === 0x8000) {
            found.push({ name: name, bytes: new Uint8Array(value.contents),
                         stamp: value.timestamp ? new Date(value.timestamp).getTime() : 1 });
          }
          cursor.continue();
        };
        transaction.oncomplete = done;
        transaction.onerror = transaction.onabort = done;
      };
    });
  }

  // Resolves when the transaction is done; rejects with its error, or with `thrown.error`
  // (what a request threw in the transaction, which then aborts it).
  function finished(transaction, thrown) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = transaction.onabort = function () {
        reject((thrown && thrown.error) || transaction.error || { name: 'AbortError' });
      };
    });
  }

  // Puts the old folder's files into the world's database when it holds no file yet. The
  // number of files carried over.
  function carryOver(db, files) {
    if (files.length === 0) return Promise.resolve(0);
    var transaction = db.transaction(kStore, 'readwrite');
    var store = transaction.objectStore(kStore);
    var carried = 0;
    store.count().onsuccess = function (event) {
      if (event.target.result !== 0) return;
      files.forEach(function (file) { store.put(file); });
      carried = files.length;
    };
    return finished(transaction).then(function () { return carried; });
  }

  function readAll(db) {
    var transaction = db.transaction(kStore, 'readonly');
    var records = [];
    transaction.objectStore(kStore).getAll().onsuccess = function (event) {
      records = event.target.result;
    };
    return finished(transaction).then(function () { return records; });
  }

  // Stores `bytes` as `name` unless the record there is newer than the one this tab read
  // (stamp `known`, 0 for none). 'stored' with the new stamp, or 'newer'.
  function storeUnlessNewer(db, name, bytes, known, now) {
    var transaction = db.transaction(kStore, 'readwrite');
    var store = transaction.objectStore(kStore);
    var outcome = { result: 'newer', stamp: 0 };
    var thrown = {};
    store.get(name).onsuccess = function (event) {
      var record = event.target.result;
      if (record && record.stamp > known) return;
      var stamp = Math.max(now, known + 1, record ? record.stamp + 1 : 0);
      try {
        store.put({ name: name, bytes: bytes, stamp: stamp });
      } catch (error) {
        thrown.error = error;
        transaction.abort();
        return;
      }
      outcome = { result: 'stored', stamp: stamp };
    };
    return finished(transaction, thrown).then(function () { return outcome; });
  }

  // The storage of one page. env:
  //   indexedDB    the browser's (undefined or null: none)
  //   locks        navigator.locks, or null (then every tab plays, the stamps still guard)
  //   Channel      BroadcastChannel, or null
  //   name         the world's database name (also the lock's and the channel's)
  //   files        {read(name) -> Uint8Array or null, write(name, bytes)}: the folder in memory
  //   say(cause)   a failure the page names (a key of messages)
  //   otherTab(takeOver)  another tab plays; takeOver() asks it to hand over
  //   handedOver() this tab gave the game to another and writes no more
  //   now(), setTimeout(f, ms), clearTimeout(handle)
  function create(env) {
    var storage = {
      available: true,  // false once storage failed: the game runs without it
      playing: false,   // this tab holds the lock (or there are no locks)
      stopped: false,   // handed over: writes nothing more
      cause: null,      // why storage is unavailable
      writes: 0,        // files stored
      refused: 0,       // writes refused because another tab's record is newer
      pending: 0,       // writes under way
      carried: 0,       // files carried over from the old database
    };
    var db = null;
    var stamps = {};  // name -> stamp of the record this tab read or wrote
    var queue = Promise.resolve();
    var releaseLock = null;
    var channel = null;

    function fail(error) {
      if (!storage.available) return;
      storage.available = false;
      storage.cause = causeOf(error);
      if (db) {
        db.close();
        db = null;
      }
      env.say(storage.cause, error);
    }

    // Stops writing once the writes under way are done, then lets the lock go.
    function handOver() {
      if (storage.stopped) return queue;
      storage.stopped = true;
      return queue.then(function () {
        if (db) db.close();
        db = null;
        if (channel) channel.close();
        if (releaseLock) releaseLock();
        releaseLock = null;
        env.handedOver();
      });
    }

    // Resolves once this tab may play.
    function takeLock() {
      var locks = env.locks;
      if (!locks) {
        storage.playing = true;
        return Promise.resolve();
      }
      var lockName = env.name;
      return new Promise(function (granted) {
        function hold(lock) {
          if (!lock || storage.playing || storage.stopped) return undefined;
          storage.playing = true;
          if (env.Channel) {
            channel = new env.Channel(lockName);
            channel.onmessage = function (event) {
              if (event.data === 'take-over') handOver();
            };
          }
          granted();
          return new Promise(function (release) { releaseLock = release; });
        }
        // The lock taken from this tab by force.
        function lost(error) {
          if (storage.playing && error && error.name === 'AbortError') handOver();
        }
        locks.request(lockName, { ifAvailable: true }, function (lock) {
          if (lock) return hold(lock);
          env.otherTab(function takeOver() {
            var abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
            var stealTimer = env.setTimeout(function () {
              if (storage.playing) return;
              if (abort) abort.abort();
              locks.request(lockName, { steal: true }, hold).catch(lost);
            }, kStealAfterMs);
            locks.request(lockName, abort ? { signal: abort.signal } : {}, function (lock) {
              env.clearTimeout(stealTimer);
              return hold(lock);
            }).catch(lost);
            if (env.Channel) {
              var ask = new env.Channel(lockName);
              ask.postMessage('take-over');
              ask.close();
            }
          });
          return undefined;
        }).catch(lost);
      });
    }

    // Opens the world's database, carries the old folder over and reads every file into the
    // folder in memory.
    function openAndRead() {
      return openDatabase(env.indexedDB, env.name).then(function (opened) {
        if (!storage.available) {  // answered after the time-out: the game runs without it
          opened.close();
          throw { name: 'timeout' };
        }
        db = opened;
        return readOldFolder(env.indexedDB);
      }).then(function (old) {
        return carryOver(db, old);
      }).then(function (carried) {
        storage.carried = carried;
        return readAll(db);
      }).then(function (records) {
        if (!storage.available) throw { name: 'timeout' };
        records.forEach(function (record) {
          if (typeof record.name !== 'string' || !/^[^/]+$/.test(record.name)) return;
          env.files.write(record.name, new Uint8Array(record.bytes));
          stamps[record.name] = record.stamp;
        });
      });
    }

    // Resolves once the game may start: the files read, or storage given up (the cause said).
    storage.start = function () {
      var idb = env.indexedDB;
      if (!idb) {
        fail('absent');
        storage.playing = true;
        return Promise.resolve();
      }
      return takeLock().then(function () {
        return new Promise(function (resolve) {
          var timer = env.setTimeout(function () {
            fail('timeout');
            resolve();
          }, kTimeoutMs);
          var reading;
          try {
            reading = openAndRead();
          } catch (error) {
            reading = Promise.reject(error);
          }
          reading.then(function () {
            env.clearTimeout(timer);
            resolve();
          }, function (error) {
            env.clearTimeout(timer);
            fail(error);
            resolve();
          });
        });
      });
    };

    // Stores the named file of the folder as it is now. Resolves to 'stored', 'newer' (another
    // tab's record is newer), 'stopped', 'unavailable' or 'missing'.
    storage.store = function (name) {
      if (storage.stopped) return Promise.resolve('stopped');
      if (!storage.available || !db) return Promise.resolve('unavailable');
      var bytes = env.files.read(name);
      if (!bytes) return Promise.resolve('missing');
      bytes = new Uint8Array(bytes);  // a copy: the game may write the file again
      storage.pending++;
      var write = queue.then(function () {
        if (!db) return 'unavailable';
        return storeUnlessNewer(db, name, bytes, stamps[name] || 0, env.now()).then(function (outcome) {
          if (outcome.result === 'stored') {
            stamps[name] = outcome.stamp;
            storage.writes++;
          } else {
            storage.refused++;
            env.say('newer', name);
          }
          return outcome.result;
        });
      }).then(function (result) {
        storage.pending--;
        return result;
      }, function (error) {
        storage.pending--;
        fail(error);
        return 'unavailable';
      });
      queue = write;
      return write;
    };

    storage.handOver = handOver;
    return storage;
  }

  return { create: create, causeOf: causeOf, messages: kMessages, timeoutMs: kTimeoutMs,
           stealAfterMs: kStealAfterMs };
})();

if (typeof Module !== 'undefined') {
  // The game's side: MakeDurable calls Module.velkStoreFile with the path it wrote.
  Module.velkStorageFolder = '/save';
  Module.velkStoreFile = function (path) {
    var storage = Module.velkStorage;
    if (!storage) return;
    var full = path.charAt(0) === '/' ? path : FS.cwd().replace(/\/$/, '') + '/' + path;
    var folder = Module.velkStorageFolder + '/';
    if (full.indexOf(folder) !== 0) return;
    var name = full.slice(folder.length);
    if (/^[^/]+$/.test(name)) storage.store(name);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var folder = Module.velkStorageFolder;
    FS.mkdir(folder);
    var idb = null;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (error) {
      idb = null;  // some browsers throw when storage is switched off
    }
    var storage = VelkStorage.create({
      indexedDB: idb,
      locks: typeof navigator !== 'undefined' && navigator.locks ? navigator.locks : null,
      Channel: typeof BroadcastChannel !== 'undefined' ? BroadcastChannel : null,
      name: Module.velkStorageName || 'velkarune',
      files: {
        read: function (name) {
          try {
            return FS.readFile(folder + '/' + name);
          } catch (error) {
            return null;
          }
        },
        write: function (name, bytes) { FS.writeFile(folder + '/' + name, bytes); },
      },
      say: function (cause, detail) {
        console.warn('velkarune: browser storage:', cause, detail);
        if (Module.velkNotice) Module.velkNotice(VelkStorage.messages[cause]);
      },
      otherTab: function (takeOver) {
        if (Module.velkOtherTab) Module.velkOtherTab(takeOver);
        else takeOver();
      },
      handedOver: function () {
        if (Module.velkHandedOver) Module.velkHandedOver();
      },
      now: function () { return Date.now(); },
      setTimeout: function (f, ms) { return setTimeout(f, ms); },
      clearTimeout: function (handle) { clearTimeout(handle); },
    });
    Module.velkStorage = storage;
    addRunDependency('velk-storage');
    storage.start().then(function () {
      // Asked once the page plays: a browser may then keep its storage under pressure.
      if (storage.available && navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function (granted) {
          storage.persistent = granted;
        }, function () {});
      }
      if (Module.velkStorageReady) Module.velkStorageReady(storage);
      removeRunDependency('velk-storage');
    });
  });
}
if (typeof module !== 'undefined' && typeof Module === 'undefined') module.exports = VelkStorage;
