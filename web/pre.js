// Runs inside the game's module before it starts (linked with --pre-js).
//
// Saves: the game keeps its settings database in SDL's preference folder, under /libsdl. That folder is
// an IndexedDB mount: read in before the game starts, and written back soon after every change to it
// and at once when the page is hidden or left, so a save survives a reload and a closed tab.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var folder = '/libsdl';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    var syncing = false;
    var again = false;
    var lastSeen = '';

    // A short fingerprint of the folder: each file's path, size and change time.
    function fingerprint(path) {
        var text = '';
        FS.readdir(path).forEach(function (name) {
            if (name === '.' || name === '..') return;
            var child = path + '/' + name;
            var stat = FS.stat(child);
            text += FS.isDir(stat.mode) ? fingerprint(child) : child + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
        });
        return text;
    }

    function writeBack() {
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        lastSeen = fingerprint(folder);
        FS.syncfs(false, function (error) {
            syncing = false;
            if (error) {
                console.error('xianxia: the saves could not be written to IndexedDB: ' + error);
                lastSeen = ''; // tried again at the next look
            }
            if (again) {
                again = false;
                writeBack();
            }
        });
    }
    // Whether everything the game wrote is in IndexedDB, for the tests.
    Module.xianxiaSaved = function () {
        return !syncing && fingerprint(folder) === lastSeen;
    };

    addRunDependency('xianxia-saves');
    FS.syncfs(true, function (error) {
        if (error) {
            console.error('xianxia: the saves could not be read from IndexedDB: ' + error);
        }
        lastSeen = fingerprint(folder);
        removeRunDependency('xianxia-saves');
        // The game commits each save on the spot, between frames; the next look after it writes it back.
        setInterval(function () {
            if (fingerprint(folder) !== lastSeen) writeBack();
        }, 250);
    });
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') writeBack();
    });
    addEventListener('pagehide', writeBack);
});
