// Keeps one version of the calculator for work without a network: every file
// the page works with, checked against its hash, in a cache of its own (the
// licence notices are read from the server). A new version is fetched whole
// beside the old one, and the page moves to it (loader.js) only once it is
// all there; then the old one goes.
'use strict';

const version = '@CACHE@';
const files = @FILES@;
const hashes = new Map(files);

function base64(buffer) {
    return btoa(String.fromCharCode(...new Uint8Array(buffer)));
}

// A copy kept in a cache, if it is this very file.
async function keptCopy(cache, name, integrity) {
    const response = await cache.match(name);
    if (!response) {
        return null;
    }
    const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
    return `sha256-${base64(digest)}` === integrity ? response : null;
}

// From the server itself: the browser's own cache may hold an older copy
// under the same name. A copy that does not match its hash is taken once
// more, whole, before the version fails.
async function fetched(name, integrity) {
    let response;
    try {
        response = await fetch(new Request(name, {integrity, cache: 'no-cache'}));
    } catch (e) {
        response = await fetch(new Request(name, {integrity, cache: 'reload'}));
    }
    if (!response.ok) {
        throw new Error(`${name}: ${response.status}`);
    }
    return response;
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const keys = (await caches.keys()).filter((key) => key.startsWith('lenscalc-'));
        const older = await Promise.all(keys.filter((key) => key !== version).map((key) => caches.open(key)));
        // The same name means the same files (their hashes name the cache): a
        // cache of this name may be the one a page runs from, and gets only
        // what it lacks, never a file replaced, not even by a rebuild that
        // kept the name with other files.
        const same = keys.includes(version) ? await caches.open(version) : null;
        // All or nothing: a file that fails, or does not match its hash,
        // fails the whole version, and the one before stays in use. A file
        // the version before has too is not downloaded again.
        const responses = await Promise.all(files.map(async ([name, integrity]) => {
            if (same && await same.match(name)) {
                return null;
            }
            for (const cache of older) {
                const kept = await keptCopy(cache, name, integrity);
                if (kept) {
                    return [name, kept];
                }
            }
            return [name, await fetched(name, integrity)];
        }));
        const cache = await caches.open(version);
        await Promise.all(responses.filter((r) => r).map(([name, response]) => cache.put(name, response)));
        // The first version takes over at once: nothing older can mix with it.
        if (older.length === 0) {
            await self.skipWaiting();
        }
    })());
});

// A page this worker gave its index.html holds a newer version back until
// it has asked for all its other files, or is gone: activated in between,
// the newer worker would hand it the newer files.
const loading = new Map();
function holdUntilLoaded(id) {
    return new Promise((resolve) => {
        const started = Date.now();
        let seen = false;
        loading.set(id, resolve);
        const poll = async () => {
            if (!loading.has(id)) {
                return;
            }
            const client = await self.clients.get(id);
            seen = seen || client !== undefined;
            const waited = Date.now() - started;
            if ((!client && (seen || waited > 3000)) || waited > 10000) {
                loading.delete(id);
                resolve();
                return;
            }
            setTimeout(poll, 200);
        };
        setTimeout(poll, 200);
    });
}

self.addEventListener('message', (event) => {
    if (event.data === 'take-over') {
        self.skipWaiting();
    } else if (event.data === 'loaded' && event.source) {
        const release = loading.get(event.source.id);
        loading.delete(event.source.id);
        if (release) {
            release();
        }
    } else if (event.data === 'version' && event.ports[0]) {
        event.ports[0].postMessage(version);
    }
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const key of await caches.keys()) {
            if (key.startsWith('lenscalc-') && key !== version) {
                await caches.delete(key);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || !url.href.startsWith(self.registration.scope)) {
        return;
    }
    const name = url.href.slice(self.registration.scope.length).split(/[?#]/)[0] || 'index.html';
    if (!hashes.has(name)) {
        return; // the notices, from the server
    }
    if (event.request.mode === 'navigate' && event.resultingClientId) {
        event.waitUntil(holdUntilLoaded(event.resultingClientId));
    }
    // Only this version's own copy: never the server's file of another one.
    // It is missing only where the cache was taken from under the worker.
    event.respondWith((async () =>
        (await caches.match(name, {cacheName: version})) || fetch(event.request))());
});
