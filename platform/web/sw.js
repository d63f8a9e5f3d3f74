// Keeps one version of the calculator for work without a network: every file
// the page works with, checked against its hash, in a cache of its own (the
// licence notices are read from the server). A new version is
// fetched whole beside the old one, and the page moves to it (loader.js) only
// once it is all there; then the old one goes.
'use strict';

const version = '@CACHE@';
const files = @FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(version);
        // All or nothing: a file that fails, or does not match its hash,
        // fails the whole version, and the one before stays in use.
        // The page has just loaded them: the browser's cache has them unless
        // it kept an older copy, which its hash gives away.
        const responses = await Promise.all(files.map(async ([name, integrity]) => {
            let response;
            try {
                response = await fetch(new Request(name, {integrity}));
            } catch (e) {
                response = await fetch(new Request(name, {integrity, cache: 'reload'}));
            }
            if (!response.ok) {
                throw new Error(`${name}: ${response.status}`);
            }
            return [name, response];
        }));
        await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
        // The first version takes over at once: nothing older can mix with it.
        const older = (await caches.keys()).filter((key) => key.startsWith('lenscalc-') && key !== version);
        if (older.length === 0) {
            await self.skipWaiting();
        }
    })());
});

self.addEventListener('message', (event) => {
    if (event.data === 'take-over') {
        self.skipWaiting();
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
    if (event.request.method !== 'GET') {
        return;
    }
    event.respondWith((async () => {
        const cache = await caches.open(version);
        const url = new URL(event.request.url);
        const inScope = url.href.startsWith(self.registration.scope);
        const name = inScope ? (url.href.slice(self.registration.scope.length).split(/[?#]/)[0] || 'index.html') : null;
        const kept = name !== null ? await cache.match(name) : undefined;
        return kept || fetch(event.request);
    })());
});
