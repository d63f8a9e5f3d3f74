// Starts the calculator on its page: checks what the browser must have, keeps
// the page for work without a network (sw.js), loads the program through
// Qt's loader (qtLoad, qtloader.js) with a progress figure and hands it the
// element its screen fills.
'use strict';

(function () {
    // --- What the page takes of Qt's wasm platform beyond qtLoad() ---------
    // Seen in Qt 6.8.2, and listed with the build's other assumptions about
    // Qt in cmake/qt_assumptions.cmake; the web tests fail where one no
    // longer holds.
    const qtPlatform = {
        // The program's factory, which Qt names after the program.
        entry: () => window['@PROGRAM@_entry'],
        // Qt's screen: a shadow root on this element inside the container.
        shadowHost: '#qt-shadow-container',
        // Qt's own style sheet in that shadow root, as the page changes it
        // (see qtScreenStyle below): its screen, the element it offers a
        // screen reader, each window's canvas, title bar and its name and
        // buttons, and the class of an inactive window.
        style: {screen: '.qt-screen', readerOffer: '.hidden-visually-read-by-screen-reader',
                content: '.qt-window-content', window: '.qt-window', inactive: '.inactive',
                titleBar: '.title-bar', windowName: '.window-name', button: '.image-button'},
    };
    // -------------------------------------------------------------------------

    // Filled in when the site is made: the program's files, each named after
    // its content, and the size of the .wasm for the progress figure.
    const programScript = '@PROGRAM_JS@';
    const programWasm = '@PROGRAM_WASM@';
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
    const {screen: qtScreen, readerOffer, content, window: qtWindow, inactive, titleBar, windowName, button} =
        qtPlatform.style;
    const qtScreenStyle = `
        ${qtScreen} div { touch-action: pinch-zoom; }
        ${readerOffer} { display: none; }
        ${content} { -webkit-user-modify: read-only !important; }
        ${titleBar} ${windowName} { font: 13px "DejaVu Sans", Arial, sans-serif; text-overflow: ellipsis; }
        ${qtWindow}${inactive} ${titleBar} { opacity: 1; }
        ${qtWindow}${inactive} ${titleBar} ${windowName} { color: #555555; }
        ${qtWindow}${inactive} ${titleBar} ${button} { opacity: 0.35; }`;
    function styleQtScreen() {
        const shadow = screen.querySelector(qtPlatform.shadowHost)?.shadowRoot;
        if (!shadow) {
            const observer = new MutationObserver(() => {
                if (screen.querySelector(qtPlatform.shadowHost)?.shadowRoot) {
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

    // The version kept starts at once; a newer one on the server comes in
    // the background, whole, and takes over once it is all there (sw.js).
    // Every file is named after its content, so the page gets its own
    // version's files whoever answers; but a page still loading when the
    // version changes loads again, all of it from the new one, which has
    // dropped the old files.
    function followNewVersion() {
        const workers = navigator.serviceWorker;
        if (!workers || !workers.controller) {
            return; // the first visit: the first version takes over the page it came with
        }
        workers.addEventListener('controllerchange', () => {
            if (!['running', 'closed'].includes(document.documentElement.dataset.state)) {
                say('Обновление калькулятора…', '');
                location.reload();
            }
        });
    }

    // Once the program runs, the worker keeps a copy of this version for work
    // without a network (sw.js); after the start, so as not to slow it down.
    // Once the page runs from it, the page says so, once for each version.
    function tell(text) {
        const banner = document.getElementById('banner');
        document.getElementById('banner-close').onclick = () => { banner.hidden = true; };
        banner.hidden = false;
        document.getElementById('banner-text').textContent = text;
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
        const repeat = !!workers.controller;
        try {
            const registration = await workers.register('sw.js', {updateViaCache: 'none'});
            // A newer version on the server comes in now.
            if (repeat) {
                registration.update().catch(() => {});
            }
        } catch (e) {
            console.warn('lenscalc: no offline copy:', e);
            return;
        }
        if (!workers.controller) {
            await new Promise((resolve) => workers.addEventListener('controllerchange', resolve, {once: true}));
        }
        const version = document.querySelector('meta[name=lenscalc-build]').content;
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

    // The program's .wasm, compiled as it comes (the page asked for it
    // first, index.html: this is that download), and the figure on the
    // loading line as it comes.
    async function compileAsItComes(url) {
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(`${url}: ${response.status} ${response.statusText}`);
        }
        let received = 0;
        const counted = response.body.pipeThrough(new TransformStream({
            transform(part, stream) {
                received += part.length;
                const figure = Math.min(99, Math.floor(received * 100 / wasmSize));
                say(`Загрузка калькулятора: ${figure} %`, undefined, figure);
                stream.enqueue(part);
            },
            flush() {
                say('Запуск калькулятора…');
            },
        }));
        // A server may send it under another type, or none: what it is, the
        // page knows.
        const wasm = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
        if (!WebAssembly.compileStreaming) {
            return WebAssembly.compile(await wasm.arrayBuffer()); // Safari before 15
        }
        return WebAssembly.compileStreaming(wasm);
    }

    // The least module with a try and a catch_all, as the compiler makes them.
    const exceptionsProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                            10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);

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
        // Qt and the program throw WebAssembly's own exceptions: a browser
        // without them would download the program and fail to compile it.
        if (!WebAssembly.validate(exceptionsProbe)) {
            fail('Этот браузер не поддерживает исключения WebAssembly, без которых калькулятор не работает.',
                 'Откройте страницу в браузере новее: Chrome или Edge 95, Firefox 100, Safari 15.2 или новее.');
            return;
        }
        followNewVersion();
        say('Загрузка калькулятора: 0 %', undefined, 0);
        const module = compileAsItComes(programWasm);
        module.catch(() => {}); // its error is the load's, below
        await loadScript(programScript);
        // The running program, which the screen reader's copy acts on
        // (accessibility.js).
        const running = await qtLoad({
            qt: {
                entryFunction: qtPlatform.entry(),
                module,
                containerElements: [screen],
                fontDpi: 96,
                // Qt measures its screen when the program starts: its element
                // is on the page by then.
                onLoaded() {
                    status.hidden = true;
                    screen.hidden = false;
                    document.documentElement.dataset.state = 'running';
                    styleQtScreen();
                    keepOffline();
                },
                onExit(exit) {
                    if (exit.crashed) {
                        fail('Калькулятор остановился из-за ошибки.',
                             'Обновите страницу, чтобы начать заново. (' + exit.text + ')');
                    }
                },
            },
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
        });
        window.lenscalc = running;
    }

    start().catch((error) => {
        console.error(error);
        fail('Калькулятор не загрузился.',
             'Проверьте соединение и обновите страницу. (' + error.message + ')');
    });
})();
