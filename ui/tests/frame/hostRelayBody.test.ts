// @vitest-environment node
import { relayedInit } from "../../src/shell/api/hostRelay";

const bounds = { timeoutMs: 20_000, maxBytes: 1024 };
const text = (init: RequestInit) => new TextDecoder().decode(init.body as Uint8Array);
const header = (init: RequestInit, name: string) => (init.headers as Headers).get(name);

describe("bodies the host carries", () => {
  it("go to the host as their bytes, typed as the engine would type them, their length declared", async () => {
    const form = new FormData();
    form.append("title", "G50");
    form.append("file", new Blob(["%PDF-1.7"], { type: "application/pdf" }), "g50.pdf");
    const init = await relayedInit({ method: "POST", body: form, headers: { Authorization: "Bearer t" } }, bounds, "r1");
    expect(init.body).toBeInstanceOf(Uint8Array);
    expect(header(init, "Content-Type")).toMatch(/^multipart\/form-data; boundary=/);
    expect(header(init, "Authorization")).toBe("Bearer t");
    expect(header(init, "X-Vesk-Body-Bytes")).toBe(String((init.body as Uint8Array).byteLength));
    expect(header(init, "X-Vesk-Request-Id")).toBe("r1");
    expect(text(init)).toContain('name="file"; filename="g50.pdf"');
    expect(text(init)).toContain("%PDF-1.7");
  });

  it.each([
    { kind: "text", body: '{"n":"é"}', type: "application/json", bytes: 10, sent: '{"n":"é"}' },
    { kind: "search parameters", body: new URLSearchParams({ q: "a b" }), type: "application/x-www-form-urlencoded;charset=UTF-8", bytes: 5, sent: "q=a+b" },
    { kind: "a file", body: new Blob(["abc"], { type: "text/csv" }), type: "text/csv", bytes: 3, sent: "abc" },
    { kind: "bytes", body: new Uint8Array([104, 105]), type: null, bytes: 2, sent: "hi" },
  ])("declare the length of $kind in bytes", async ({ body, type, bytes, sent }) => {
    const headers = type === "application/json" ? { "Content-Type": type } : undefined;
    const init = await relayedInit({ method: "POST", body, headers }, bounds, "r2");
    expect(header(init, "X-Vesk-Body-Bytes")).toBe(String(bytes));
    expect(header(init, "Content-Type")).toBe(type);
    expect(text(init)).toBe(sent);
  });

  it("declare no body as none", async () => {
    const init = await relayedInit({ method: "GET" }, bounds, "r3");
    expect(header(init, "X-Vesk-Body-Bytes")).toBe("0");
    expect(init.body).toBeNull();
  });
});
