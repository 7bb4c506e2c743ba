// The player's data folder (/pellowick: the save file and the service records) kept in the
// browser's IndexedDB through emscripten's IDBFS. Before the game starts the folder is read
// back; after that every finished write, rename or removal in it is written back, at most one
// write-back at a time. A save is renamed into place in memory, and one write-back is one
// IndexedDB transaction, so the stored folder never holds half a save. When the storage cannot
// be read (a private window, storage turned off) the game runs and nothing is written back.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  var folder = '/pellowick';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  var loaded = false, busy = false, again = false, waiting = [];
  function writeBack() {
    // Never over what could not be read: that would wipe the stored save.
    if (!loaded) { waiting.splice(0).forEach(function (resolve) { resolve(); }); return; }
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) err('[error] the data could not be written to the browser storage: ' + error);
      if (again) { again = false; writeBack(); return; }
      var done = waiting; waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }
  function inFolder(path) {
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  }
  function changed(path) {
    if (inFolder(path)) setTimeout(writeBack, 0);
  }

  // Watches the folder only once it is read back: reading it in writes files too, and a
  // write-back then would find the folder half read and remove the rest from the storage.
  function watch() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var path = stream.path, writing = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      var result = close.apply(this, arguments);
      if (writing) changed(path);
      return result;
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      changed(to);
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      changed(path);
      return result;
    };
  }

  addRunDependency('pellowick-data');
  FS.syncfs(true, function (error) {
    if (error) {
      err('[error] the saved data could not be read from the browser storage (' + error + '): this run keeps nothing');
    } else {
      loaded = true;
      watch();
    }
    removeRunDependency('pellowick-data');
  });

  Module.pellowickFlushData = writeBack;
  // Resolves once everything written so far is in IndexedDB (the browser test waits on it).
  Module.pellowickDataStored = function () {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      writeBack();
    });
  };
});
