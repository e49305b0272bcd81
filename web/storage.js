// config.txt and the save file live in /save, kept in the browser's IndexedDB: read into
// memory before the game starts, written back after each finished write (MakeDurable).
// Without IndexedDB (private windows of some browsers, storage switched off) the game still
// runs; the page says once that nothing will be kept.
Module.velkStorage = { available: true, busy: false, again: false, writes: 0 };

Module.velkStorageFailed = function (error) {
  var storage = Module.velkStorage;
  if (!storage.available) return;
  storage.available = false;
  console.warn('velkarune: browser storage unavailable:', error);
  if (Module.velkNotice) {
    Module.velkNotice('This browser keeps no storage for this page: the game runs, but ' +
                      'saves and key settings are lost when the page closes.');
  }
};

Module.velkSyncStorage = function () {
  var storage = Module.velkStorage;
  if (!storage.available) return;
  if (storage.busy) {  // one write at a time; the latest state follows the current one
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, function (error) {
    storage.busy = false;
    if (error) {
      Module.velkStorageFailed(error);
      return;
    }
    storage.writes++;
    if (storage.again) {
      storage.again = false;
      Module.velkSyncStorage();
    }
  });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  // IDBFS stops the whole program when the browser has no IndexedDB at all: ask first.
  var present = false;
  try {
    present = typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (error) {
    present = false;
  }
  if (!present) {
    Module.velkStorageFailed('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (error) {
    Module.velkStorageFailed(error);
    return;
  }
  addRunDependency('velk-storage');
  FS.syncfs(true, function (error) {
    if (error) Module.velkStorageFailed(error);
    removeRunDependency('velk-storage');
  });
});
