// Test page of the Xvfb suite: speaks the bridge protocol like the real pages, reports what it
// sees to the test's loopback server and runs the instructions the test hands it (data only:
// a command to send or repeat, a storage key to set or read, a frame or navigation to try).
(() => {
  const server = "http://127.0.0.1:__REPORT_PORT__";
  const label = document.documentElement.dataset.label;
  const loadedAt = Date.now();
  let nextId = 1;
  const pending = new Map();

  function report(kind, data) {
    return fetch(server + "/report", { method: "POST", body: JSON.stringify({ label, kind, data }) });
  }

  const replyIds = new Set();
  document.addEventListener("vesk:ipc-res", (event) => {
    const reply = JSON.parse(event.detail);
    replyIds.add(reply.id);
    const done = pending.get(reply.id);
    if (done) {
      pending.delete(reply.id);
      done(reply);
    }
  });
  document.addEventListener("vesk:event", (event) => report("event", JSON.parse(event.detail)));
  // Reports arrive in any order; the order the start-up events came in is reported as one list.
  const early = [];
  document.addEventListener("vesk:event", (event) => {
    const detail = JSON.parse(event.detail);
    if (detail.event === "early" && early.push(detail.payload) === 3) report("early", early);
  });

  function call(cmd, args) {
    return new Promise((resolve) => {
      const id = nextId++;
      pending.set(id, resolve);
      document.dispatchEvent(new CustomEvent("vesk:ipc-req", { detail: JSON.stringify({ id, cmd, args }) }));
    });
  }

  function probeFrame() {
    const frame = document.createElement("iframe");
    frame.sandbox = "allow-scripts";
    frame.srcdoc = `<script>
      const send = (data) => fetch("${server}/report", { method: "POST", body: JSON.stringify({ label: "frame", kind: "frame", data }) });
      let replies = 0;
      document.addEventListener("vesk:ipc-res", () => replies++);
      document.dispatchEvent(new CustomEvent("vesk:ipc-req", { detail: JSON.stringify({ id: 1, cmd: "get_token", args: {} }) }));
      let parentReached = false;
      try { parent.document.dispatchEvent(new CustomEvent("vesk:ipc-req", { detail: "{}" })); parentReached = true; } catch (e) {}
      const handler = typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vesk);
      setTimeout(() => send({ replies, parentReached, handler, origin: location.origin }), 1000);
    <\/script>`;
    document.body.appendChild(frame);
  }

  // A frame of this page's origin (a blob: document, or srcdoc without sandbox) sends get_token
  // through this page's document. Once it is gone this page asks for itself: replies come in
  // order, so the frame's would have come first.
  const FRAME_REQUEST = 987654;
  function sameOriginFrame(kind) {
    const frame = document.createElement("iframe");
    const html = `<script>
      parent.document.dispatchEvent(new CustomEvent("vesk:ipc-req", { detail: JSON.stringify({ id: ${FRAME_REQUEST}, cmd: "get_token", args: {} }) }));
      parent.postMessage("frame-sent", "*");
    <\/script>`;
    if (kind === "blob") frame.src = URL.createObjectURL(new Blob([html], { type: "text/html" }));
    else frame.srcdoc = html;
    window.addEventListener("message", function sent(event) {
      if (event.data !== "frame-sent") return;
      window.removeEventListener("message", sent);
      frame.remove();
      call("get_token", {}).then(() => report("frame-probe", { kind, frameReplied: replyIds.has(FRAME_REQUEST) }));
    });
    document.body.appendChild(frame);
  }

  // A request through the host's relay, with the headers the test gives it. Not awaited, so many
  // can be under way; its end is reported with its tag.
  function relay(spec) {
    const started = performance.now();
    const controller = new AbortController();
    const headers = new Headers(spec.headers || {});
    let body = spec.body;
    if (spec.formWithFile) {
      body = new FormData();
      body.append("file", new Blob(["%PDF-1.7"], { type: "application/pdf" }), "a.pdf");
    }
    // The page's own bound: it gives the request up and tells the host, as the app's client does.
    if (spec.giveUpAfterMs)
      setTimeout(() => {
        controller.abort();
        call("relay_cancel", { id: headers.get("X-Vesk-Request-Id") });
      }, spec.giveUpAfterMs);
    // A series times itself: its requests report nothing each, as a page's own requests would not.
    const ended = (data) => (spec.quiet ? undefined : report("relayed", { tag: spec.tag, ms: performance.now() - started, ...data }));
    return fetch("vesk://localhost/__erp" + spec.path, { method: spec.method || "GET", headers, body, signal: controller.signal })
      .then(async (response) => {
        // The bytes are counted as they come: an answer that fails part way tells how far it got.
        const answer = { status: response.status, failure: response.headers.get("X-Vesk-Failure"), bytes: 0 };
        const reader = response.body.getReader();
        try {
          for (let read = await reader.read(); !read.done; read = await reader.read()) answer.bytes += read.value.byteLength;
        } catch (error) {
          answer.error = String(error);
        }
        ended(answer);
      })
      .catch((error) => ended({ error: String(error) }));
  }

  async function run(step) {
    if (step.relay) {
      relay(step.relay);
      return undefined;
    }
    if (step.relaySeries) {
      const started = performance.now();
      for (let n = 0; n < step.relaySeries.count; n++) await relay({ ...step.relaySeries, path: step.relaySeries.path + n, quiet: true });
      return report("series", { tag: step.relaySeries.tag, count: step.relaySeries.count, elapsed: performance.now() - started });
    }
    // The same requests straight from the page to the server, as a browser page would send them.
    if (step.directSeries) {
      const started = performance.now();
      for (let n = 0; n < step.directSeries.count; n++) await fetch(step.directSeries.url + n, { mode: "no-cors" });
      return report("direct", { elapsed: performance.now() - started });
    }
    if (step.cmd !== undefined) {
      const reply = await call(step.cmd, step.args || {});
      return report("reply", { cmd: step.cmd, reply });
    }
    if (step.storage_set) {
      localStorage.setItem(step.storage_set.key, step.storage_set.value);
      return report("stored", step.storage_set);
    }
    if (step.storage_get) return report("storage", { key: step.storage_get, value: localStorage.getItem(step.storage_get) });
    if (step.frame === "blob" || step.frame === "srcdoc") return sameOriginFrame(step.frame);
    if (step.frame) return probeFrame();
    if (step.open) return report("opened", { result: window.open(step.open) === null ? "null" : "window" });
    if (step.navigate) {
      location.href = step.navigate;
      return undefined;
    }
    if (step.state) return report("state", { loadedAt });
    if (step.repeat) {
      const started = performance.now();
      for (let i = 0; i < step.repeat.count; i++) await call(step.repeat.cmd, {});
      return report("repeated", { elapsed: performance.now() - started });
    }
    return report("unknown", step);
  }

  async function poll() {
    try {
      const answer = await fetch(server + "/next?label=" + encodeURIComponent(label));
      const steps = await answer.json();
      for (const step of steps) await run(step);
    } catch (error) {
      report("error", String(error));
    }
    setTimeout(poll, 50);
  }

  report("ready", {
    origin: location.origin,
    pageWorldHandler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vesk),
    path: location.pathname,
  });
  call("get_token", {}).then((reply) => report("reply", { cmd: "get_token", reply }));
  // The login page speaks to the main page at once, while that page has not loaded yet.
  if (label === "splashscreen")
    for (const n of [1, 2, 3]) call("plugin:event|emit_to", { target: "main", event: "early", payload: n });
  poll();
})();
