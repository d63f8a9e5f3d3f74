// Starts the calculator on its page: checks what the browser must have, keeps
// the page for work without a network (sw.js), loads the program with a
// progress figure and hands it the element its screen fills.
'use strict';

(function () {
    // Filled in when the site is made: the program, and its size for the
    // progress figure.
    const program = '@PROGRAM@';
    const wasmSize = @WASM_SIZE@;

    const screen = document.getElementById('screen');
    const status = document.getElementById('status');
    const message = document.getElementById('message');
    const note = document.getElementById('note');

    // The line shows the loading figure at each step; a reader hears it at
    // its start and about each quarter, not a hundred times on a slow
    // network, and every other line whole.
    const spoken = document.getElementById('spoken');
    let heardQuarter = -1;
    function say(text, detail, figure) {
        message.textContent = text;
        if (detail !== undefined) {
            note.textContent = detail;
        }
        if (figure === undefined || Math.floor(figure / 25) > heardQuarter) {
            heardQuarter = figure === undefined ? heardQuarter : Math.floor(figure / 25);
            spoken.textContent = detail ? `${text} ${detail}` : text;
        }
    }

    // The detail may hold a command, written whole on one line.
    function fail(text, ...detail) {
        screen.hidden = true;
        status.hidden = false;
        say(text, '');
        for (const part of detail) {
            if (typeof part === 'string') {
                note.append(part);
            } else {
                const code = document.createElement('code');
                code.textContent = part.command;
                note.append(code);
            }
        }
        spoken.textContent = `${text} ${note.textContent}`;
        document.documentElement.dataset.state = 'error';
    }

    // What the running program asks of the page (page.cpp).
    let inputMode = 'text';
    const page = window.lenscalcPage = window.lenscalcPage || {};
    // Once the last window has closed the program has ended: the page says
    // so, and offers to start it again.
    page.closed = () => {
        screen.hidden = true;
        status.hidden = false;
        say('Калькулятор закрыт.', 'Все его окна закрыты.');
        const restart = document.getElementById('restart');
        restart.hidden = false;
        restart.onclick = () => location.reload();
        restart.focus();
        document.documentElement.dataset.state = 'closed';
    };
    // The on-screen keyboard for the control that has the focus, none but
    // for a text box: Qt types through an <input> element of its own
    // (accessibility.js), which has the page's focus only while a text box
    // has the program's, and takes it at once, in the user's own tap.
    const qt = page.qt;
    page.setInputMode = (json) => {
        const {mode, box} = JSON.parse(json);
        inputMode = mode;
        const input = qt.input();
        if (!input) {
            return;
        }
        input.inputMode = mode;
        page.typeInto(mode !== 'none' ? box : null);
        if (mode !== 'none' && document.activeElement !== input) {
            input.focus();
        }
    };
    // Qt puts its <input> at the caret of the box, at an input's default
    // width: by a box near the right edge it reached past the page, which
    // grew wider than a phone's screen, and a phone turned and back then
    // showed the page zoomed out and the windows drawn at that zoom. An
    // input as narrow as a caret stays within the box.
    document.addEventListener('focusin', (event) => {
        if (qt.isInput(event.target)) {
            event.target.inputMode = inputMode;
            event.target.style.width = '1px';
        }
    }, true);
    // Tab and Shift+Tab move the focus among the program's controls only, as
    // on the desktop. Qt leaves to the browser a Tab that no control takes
    // (a window without a focused control), and the browser's Tab goes on to
    // Qt's hidden elements and off the page, where no key reaches the program.
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey &&
            (screen.contains(event.target) || qt.isInput(event.target))) {
            event.preventDefault();
        }
    }, true);
    // The screen holds every window whole; past the page's edges the page
    // scrolls to them.
    page.fitCanvas = (json) => {
        const size = JSON.parse(json);
        screen.style.width = size.width > 0 ? `${size.width}px` : '100%';
        screen.style.height = size.height > 0 ? `${size.height}px` : '100%';
    };
    // What the page changes in Qt's own style sheet, which Qt puts in its
    // screen's shadow root when the program starts:
    // - Two fingers zoom or move the page, as on any page; one finger is the
    //   program's. Qt takes pointer events on its windows and tells the
    //   browser to keep every touch there for Qt (touch-action: none): the
    //   windows let the browser pinch instead, and still give Qt one finger.
    // - The title bars say the windows' titles in the page's own font, at
    //   the size of a desktop's title bar, where Qt's (a font the page does
    //   not have, at the browser's size) cut the main window's title short.
    // - An inactive window's title is dimmed as its buttons are, but still
    //   reads at 4.5:1 (#555 on Qt's light grey): Qt dims the whole bar to
    //   35 %, its text to 2.3:1.
    // - A screen reader reads the program's own copy of the windows
    //   (accessibility.js): Qt's offer to make one of its own goes, and no
    //   canvas is editable, so none takes the focus: Qt makes each editable
    //   as it opens, and focuses it, before accessibility.js can undo it.
    const qtScreenStyle = `
        .qt-screen div { touch-action: pinch-zoom; }
        .hidden-visually-read-by-screen-reader { display: none; }
        .qt-window-content { -webkit-user-modify: read-only !important; }
        .title-bar .window-name { font: 13px "DejaVu Sans", Arial, sans-serif; text-overflow: ellipsis; }
        .qt-window.inactive .title-bar { opacity: 1; }
        .qt-window.inactive .title-bar .window-name { color: #555555; }
        .qt-window.inactive .title-bar .image-button { opacity: 0.35; }`;
    function styleQtScreen() {
        const shadow = screen.querySelector('#qt-shadow-container')?.shadowRoot;
        if (!shadow) {
            const observer = new MutationObserver(() => {
                if (screen.querySelector('#qt-shadow-container')?.shadowRoot) {
                    observer.disconnect();
                    styleQtScreen();
                }
            });
            observer.observe(screen, {childList: true});
            return;
        }
        const style = document.createElement('style');
        style.textContent = qtScreenStyle;
        shadow.append(style);
    }

    // A newer version on the server is taken before the program starts, all
    // at once: the page loads again with every file of it (sw.js). Offline,
    // or on a slow network, the version kept starts instead.
    const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    function installed(worker) {
        return new Promise((resolve) => {
            const settled = () => {
                if (worker.state !== 'installing') {
                    worker.removeEventListener('statechange', settled);
                    resolve(worker.state !== 'redundant');
                }
            };
            worker.addEventListener('statechange', settled);
            settled();
        });
    }
    // This page has asked for all its files: the worker of its version
    // lets a newer one take over (sw.js).
    function loaded() {
        if (navigator.serviceWorker && navigator.serviceWorker.controller) {
            navigator.serviceWorker.controller.postMessage('loaded');
        }
    }
    async function takeOverWaitingVersion() {
        const workers = navigator.serviceWorker;
        if (!workers || !workers.controller) {
            return true; // the first visit: nothing older to mix with
        }
        // A page that goes lets the worker of its version go too.
        addEventListener('pagehide', loaded);
        // The version changed under a page still loading: it loads again.
        workers.addEventListener('controllerchange', () => {
            if (!document.documentElement.dataset.state) {
                location.reload();
            }
        });
        const registration = await workers.getRegistration();
        if (!registration) {
            return true;
        }
        let next = registration.installing || registration.waiting;
        if (!next) {
            await Promise.race([registration.update().catch(() => {}), delay(3000)]);
            next = registration.installing || registration.waiting;
        }
        if (!next) {
            return true;
        }
        say('Обновление калькулятора…');
        if (!(await Promise.race([installed(next), delay(20000).then(() => false)]))) {
            return true; // it failed, or it comes on a later visit
        }
        loaded();
        if (workers.controller === next) {
            location.reload();
            return false;
        }
        next.postMessage('take-over');
        // Reloaded just as the new version was asked to take over, the page
        // went to the old worker once more, and Chromium then lets the old
        // one go only after it has idled for 30 s: meanwhile this page runs
        // the version it has, every file of it.
        const moved = await Promise.race([
            new Promise((resolve) => workers.addEventListener('controllerchange', () => resolve(true))),
            delay(3000).then(() => false)]);
        return !moved;
    }

    // Once the program runs, the worker keeps a copy of this version for work
    // without a network, or fetches a newer one beside it (sw.js); after the
    // start, so as not to slow it down. Once it is kept, the page says so,
    // once for each version.
    function tell(text) {
        const banner = document.getElementById('banner');
        document.getElementById('banner-close').onclick = () => { banner.hidden = true; };
        banner.hidden = false;
        document.getElementById('banner-text').textContent = text;
    }
    function versionOf(worker) {
        return new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = (event) => resolve(event.data);
            worker.postMessage('version', [channel.port2]);
        });
    }
    async function keepOffline() {
        const workers = navigator.serviceWorker;
        if (!workers) {
            if (!window.isSecureContext) {
                tell('Страница открыта по незащищённому адресу (http://): без сети она не откроется. ' +
                     'Чтобы калькулятор работал и без сети, откройте его по адресу https://.');
            }
            return;
        }
        loaded();
        try {
            await workers.register('sw.js', {updateViaCache: 'none'});
        } catch (e) {
            console.warn('lenscalc: no offline copy:', e);
            return;
        }
        if (!workers.controller) {
            await new Promise((resolve) => workers.addEventListener('controllerchange', resolve, {once: true}));
        }
        const version = await versionOf(workers.controller);
        let told = null;
        try {
            told = localStorage.getItem('lenscalc-offline');
            localStorage.setItem('lenscalc-offline', version);
        } catch (e) {
            // no storage: the note comes with every version taken
        }
        if (told !== version) {
            tell(told ? 'Калькулятор обновлён и по-прежнему работает без сети.'
                      : 'Калькулятор сохранён и теперь работает и без сети.');
        }
    }

    async function download(url) {
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(`${url}: ${response.status} ${response.statusText}`);
        }
        if (!response.body || !response.body.getReader) {
            return new Uint8Array(await response.arrayBuffer());
        }
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) {
                break;
            }
            parts.push(value);
            received += value.length;
            const figure = Math.min(99, Math.floor(received * 100 / wasmSize));
            say(`Загрузка калькулятора: ${figure} %`, undefined, figure);
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes;
    }

    function loadScript(url) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = url;
            script.onload = resolve;
            script.onerror = () => reject(new Error(`${url} did not load`));
            document.body.appendChild(script);
        });
    }

    async function start() {
        if (location.protocol === 'file:') {
            fail('Калькулятор не запускается из файла.',
                 'Откройте эту папку через веб-сервер, например: ', {command: 'python3 -m http.server'},
                 ', затем адрес ', {command: 'http://localhost:8000/'}, ' в браузере.');
            return;
        }
        if (typeof WebAssembly !== 'object') {
            fail('Этот браузер не поддерживает WebAssembly, без которого калькулятор не работает.',
                 'Откройте страницу в современном браузере: Chrome, Firefox, Safari или Edge.');
            return;
        }
        if (!(await takeOverWaitingVersion())) {
            return;
        }
        say('Загрузка калькулятора: 0 %', undefined, 0);
        const [wasm] = await Promise.all([download(`${program}.wasm`), loadScript(`${program}.js`)]);
        say('Запуск калькулятора…');
        const module = await WebAssembly.compile(wasm);
        // The running program, which the screen reader's copy acts on
        // (accessibility.js). Qt names the program's factory after it.
        const running = await window[`${program}_entry`]({
            qtContainerElements: [screen],
            qtFontDpi: 96,
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(module, imports).then(
                    (instance) => done(instance, module),
                    (error) => fail('Калькулятор не запустился.', String(error)));
                return {};
            },
            locateFile: (file) => file,
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            // Qt measures its screen when the program starts: its element
            // must be on the page by then.
            setStatus(text) {
                if (text.startsWith('Running')) {
                    status.hidden = true;
                    screen.hidden = false;
                    document.documentElement.dataset.state = 'running';
                    styleQtScreen();
                    keepOffline();
                }
            },
            onAbort: (what) => fail('Калькулятор остановился из-за ошибки.',
                                    'Обновите страницу, чтобы начать заново. (' + what + ')'),
        });
        window.lenscalc = running;
    }

    start().catch((error) => {
        console.error(error);
        fail('Калькулятор не загрузился.',
             'Проверьте соединение и обновите страницу. (' + error.message + ')');
    });
})();
