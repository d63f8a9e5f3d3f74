// Keeps one version of the calculator for work without a network: every file
// the page works with, checked against its hash, in a cache named after all
// of them (the licence notices are read from the server). Every file but the
// page itself is named after its content (make_site.py), so a page asks only
// for the files of its own version and gets them whole from any version's
// cache. A new version is fetched beside the old one, in the background, and
// takes over once it is all there; then the old one goes.
'use strict';

const version = '@CACHE@';
const files = @FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        // The cache's name says which files it holds: one of this name lacks
        // at most those an install cut short did not put in.
        const cache = await caches.open(version);
        const missing = [];
        for (const file of files) {
            if (!(await cache.match(file[0]))) {
                missing.push(file);
            }
        }
        // All or nothing: a file that fails, or does not match its hash,
        // fails the whole version, and the one before stays in use. A file
        // the version before has too, by name and so by content, is not
        // downloaded again.
        const responses = await Promise.all(missing.map(async ([name, integrity]) => {
            const kept = name === './' ? null : await caches.match(name);
            if (kept) {
                return [name, kept];
            }
            // The page from the server itself, past the browser's cache, which
            // may hold an older one under its name; a file named after its
            // content is the same wherever it comes from.
            const response = await fetch(new Request(name, {integrity, cache: name === './' ? 'no-cache' : 'default'}));
            if (!response.ok) {
                throw new Error(`${name}: ${response.status}`);
            }
            return [name, response];
        }));
        await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
        // Kept whole, it takes over at once: a page that runs already has
        // every file it runs, and one still loading loads again (loader.js).
        await self.skipWaiting();
    })());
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

const names = new Set(files.map(([name]) => name));
self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || !url.href.startsWith(self.registration.scope)) {
        return;
    }
    let name = url.href.slice(self.registration.scope.length).split(/[?#]/)[0];
    name = name === '' || name === 'index.html' ? './' : name;
    if (!names.has(name)) {
        return; // the notices, and the files of other versions, from the server
    }
    // This version's own copy; only where the cache was taken from under the
    // worker, the server's.
    event.respondWith((async () =>
        (await caches.match(name, {cacheName: version})) || fetch(event.request))());
});
