// Runs a test program built for WebAssembly under Node: Qt links every
// program as a module that only a caller starts. The test's exit status is
// Node's; a program that never reached its end fails.
'use strict';
const fs = require('fs');
const path = require('path');

const [program, ...args] = process.argv.slice(2);
let finished = false;
process.on('exit', () => {
    if (!finished) {
        console.error(`${program}: the program did not run to its end`);
        process.exitCode = 1;
    }
});
// Qt asks the browser for the user's languages; Node 20 has no navigator.
if (typeof globalThis.navigator === 'undefined') {
    globalThis.navigator = {language: 'en-US', languages: ['en-US']};
}
require(path.resolve(program))({
    arguments: args,
    // Node's fetch takes no file paths: the binary is handed over read.
    wasmBinary: fs.readFileSync(program.replace(/\.js$/, '.wasm')),
    onExit: (status) => {
        finished = true;
        process.exitCode = status;
    },
});
