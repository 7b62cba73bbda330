// @vitest-environment node
import { relayedInit } from "../../src/shell/api/hostRelay";

describe("bodies the engine would encode", () => {
  it("go to the host as their bytes, typed as the engine would type them", async () => {
    const form = new FormData();
    form.append("title", "G50");
    form.append("file", new Blob(["%PDF-1.7"], { type: "application/pdf" }), "g50.pdf");
    const init = await relayedInit({ method: "POST", body: form, headers: { Authorization: "Bearer t" } }, { timeoutMs: 30_000, maxBytes: 1024 });
    expect(init.body).toBeInstanceOf(ArrayBuffer);
    const headers = init.headers as Headers;
    expect(headers.get("Content-Type")).toMatch(/^multipart\/form-data; boundary=/);
    expect(headers.get("Authorization")).toBe("Bearer t");
    const text = new TextDecoder().decode(init.body as ArrayBuffer);
    expect(text).toContain('name="file"; filename="g50.pdf"');
    expect(text).toContain("%PDF-1.7");
  });

  it("keep a text body and its own type as they are", async () => {
    const init = await relayedInit({ method: "POST", body: "{}", headers: { "Content-Type": "application/json" } }, { timeoutMs: 20_000, maxBytes: 1024 });
    expect(init.body).toBe("{}");
    expect((init.headers as Headers).get("Content-Type")).toBe("application/json");
  });
});
