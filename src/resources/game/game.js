// Cragmont: a climber springs from ledge to ledge up an endless crag. Grey ledges hold, sandy
// ones crumble after one bounce, and the view only ever scrolls upwards, so a miss is a fall.
(function () {
    'use strict';

    const canvas = document.getElementById('crag');
    const ctx = canvas.getContext('2d');
    const heightLabel = document.getElementById('height');
    const bestLabel = document.getElementById('best');
    const W = canvas.width;
    const H = canvas.height;

    const GRAVITY = 0.38;
    const SPRING = -10.6;
    const STEER = 0.55;
    const FRICTION = 0.9;
    const LEDGE_W = 64;
    const LEDGE_H = 10;

    let best = 0;
    try { best = Number(window.localStorage.getItem('cragmont.best')) || 0; } catch (e) { best = 0; }

    const keys = { left: false, right: false };
    let state;

    function randomBetween(a, b) { return a + Math.random() * (b - a); }

    function makeLedge(y, climbed) {
        // Higher up the crag the gaps widen and crumbling ledges become common.
        const crumbleChance = Math.min(0.45, 0.05 + climbed / 6000);
        return {
            x: randomBetween(8, W - LEDGE_W - 8),
            y: y,
            crumbly: Math.random() < crumbleChance,
            broken: false,
            drift: Math.random() < Math.min(0.3, climbed / 9000) ? randomBetween(-1.2, 1.2) : 0,
        };
    }

    function reset() {
        const ledges = [{ x: W / 2 - LEDGE_W / 2, y: H - 40, crumbly: false, broken: false, drift: 0 }];
        let y = H - 40;
        while (y > -H) {
            y -= randomBetween(55, 80);
            ledges.push(makeLedge(y, 0));
        }
        state = {
            climber: { x: W / 2 - 9, y: H - 80, vx: 0, vy: SPRING, w: 18, h: 24 },
            ledges: ledges,
            scroll: 0,
            climbed: 0,
            over: false,
            snow: Array.from({ length: 40 }, () => ({ x: Math.random() * W, y: Math.random() * H, s: randomBetween(0.3, 1.2) })),
        };
    }

    function step() {
        const s = state;
        if (s.over)
            return;
        const c = s.climber;
        if (keys.left) c.vx -= STEER;
        if (keys.right) c.vx += STEER;
        c.vx *= FRICTION;
        c.x += c.vx;
        // The crag wraps around: leaving one side brings the climber in on the other.
        if (c.x + c.w < 0) c.x = W;
        if (c.x > W) c.x = -c.w;
        c.vy += GRAVITY;
        c.y += c.vy;

        for (const ledge of s.ledges) {
            ledge.x += ledge.drift;
            if (ledge.x < 4 || ledge.x + LEDGE_W > W - 4) ledge.drift = -ledge.drift;
            if (ledge.broken || c.vy <= 0)
                continue;
            const feet = c.y + c.h;
            if (feet >= ledge.y && feet - c.vy <= ledge.y + 2 &&
                c.x + c.w > ledge.x + 4 && c.x < ledge.x + LEDGE_W - 4) {
                c.y = ledge.y - c.h;
                c.vy = SPRING;
                if (ledge.crumbly) ledge.broken = true;
            }
        }

        // Keep the climber in the upper half: everything else slides down instead.
        const line = H * 0.42;
        if (c.y < line) {
            const shift = line - c.y;
            c.y = line;
            s.climbed += shift;
            for (const ledge of s.ledges) ledge.y += shift;
            for (const flake of s.snow) flake.y = (flake.y + shift * 0.3) % H;
        }
        s.ledges = s.ledges.filter((ledge) => ledge.y < H + 20 && !(ledge.broken && ledge.y > H));
        let top = Math.min.apply(null, s.ledges.map((ledge) => ledge.y));
        while (top > -40) {
            top -= randomBetween(55, Math.min(120, 80 + s.climbed / 250));
            s.ledges.push(makeLedge(top, s.climbed));
        }
        for (const flake of s.snow) {
            flake.y += flake.s;
            if (flake.y > H) flake.y -= H;
        }

        const metres = Math.floor(s.climbed / 20);
        heightLabel.textContent = 'Height ' + metres + ' m';
        if (c.y > H) {
            s.over = true;
            if (metres > best) {
                best = metres;
                try { window.localStorage.setItem('cragmont.best', String(best)); } catch (e) { /* private storage */ }
            }
        }
        bestLabel.textContent = 'Best ' + Math.max(best, metres) + ' m';
    }

    function drawClimber(c) {
        ctx.fillStyle = '#e07a3f';
        ctx.fillRect(c.x + 3, c.y + 8, c.w - 6, c.h - 12);      // jacket
        ctx.fillStyle = '#f1d2b3';
        ctx.beginPath();
        ctx.arc(c.x + c.w / 2, c.y + 5, 5, 0, Math.PI * 2);     // head
        ctx.fill();
        ctx.fillStyle = '#3b4a5e';
        ctx.fillRect(c.x + 4, c.y + c.h - 5, 4, 5);             // legs
        ctx.fillRect(c.x + c.w - 8, c.y + c.h - 5, 4, 5);
        ctx.fillStyle = '#d9c46a';
        ctx.fillRect(c.x + c.w - 4, c.y + 9, 3, 8);             // rope coil
    }

    function draw() {
        const s = state;
        ctx.clearRect(0, 0, W, H);
        ctx.fillStyle = 'rgba(255,255,255,0.5)';
        for (const flake of s.snow) ctx.fillRect(flake.x, flake.y, 2, 2);
        for (const ledge of s.ledges) {
            if (ledge.broken) {
                ctx.fillStyle = 'rgba(194,160,110,0.35)';
                ctx.fillRect(ledge.x + 6, ledge.y + 4, LEDGE_W / 2 - 8, LEDGE_H - 4);
                ctx.fillRect(ledge.x + LEDGE_W / 2 + 2, ledge.y + 6, LEDGE_W / 2 - 8, LEDGE_H - 4);
                continue;
            }
            ctx.fillStyle = ledge.crumbly ? '#c2a06e' : '#8d97a5';
            ctx.fillRect(ledge.x, ledge.y, LEDGE_W, LEDGE_H);
            ctx.fillStyle = 'rgba(0,0,0,0.25)';
            ctx.fillRect(ledge.x, ledge.y + LEDGE_H - 3, LEDGE_W, 3);
        }
        drawClimber(s.climber);
        if (s.over) {
            ctx.fillStyle = 'rgba(10,12,16,0.7)';
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#e8e6e3';
            ctx.textAlign = 'center';
            ctx.font = '600 24px system-ui, sans-serif';
            ctx.fillText('You slipped!', W / 2, H / 2 - 10);
            ctx.font = '14px system-ui, sans-serif';
            ctx.fillText('Press Space to climb again', W / 2, H / 2 + 18);
        }
    }

    function frame() {
        step();
        draw();
        window.requestAnimationFrame(frame);
    }

    function setKey(event, down) {
        const k = event.key;
        if (k === 'ArrowLeft' || k === 'a' || k === 'A') keys.left = down;
        else if (k === 'ArrowRight' || k === 'd' || k === 'D') keys.right = down;
        else if (k === ' ' && down) { if (state.over) reset(); }
        else return;
        event.preventDefault();
    }

    window.addEventListener('keydown', (e) => setKey(e, true));
    window.addEventListener('keyup', (e) => setKey(e, false));
    canvas.addEventListener('pointerdown', (e) => {
        if (state.over) { reset(); return; }
        const half = canvas.getBoundingClientRect().left + canvas.clientWidth / 2;
        keys.left = e.clientX < half;
        keys.right = !keys.left;
    });
    window.addEventListener('pointerup', () => { keys.left = keys.right = false; });

    reset();
    bestLabel.textContent = 'Best ' + best + ' m';
    canvas.focus();
    window.requestAnimationFrame(frame);
    window.cragmontReady = true;
})();
