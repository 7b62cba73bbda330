// A document's bytes that drip in without end, in the browser against the sandbox: the library's
// viewer gives up once more came than the file's listed size (else at the request's time bound)
// and says why, instead of waiting for ever.
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const RAW = "/api/v1/companies/1/dms/documents/3/raw";

describe("a document read past its time bound", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("ends in the viewer with the client's reason, past the file's listed size", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const rule = { fail_next: { method: "GET", path: RAW, effect: "drip" } };
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(rule) });
    await app.page.goto(`${app.appUrl}/dms/main/view/3`);
    await app.page.getByTestId("doc-viewer").getByText(/^preview unavailable — The server's answer is larger than 0\.\d+ MB and was not read\.$/).waitFor({ timeout: 60_000 });
    const raws = ((await app.sandbox.log()) as { method: string; path: string }[]).filter((entry) => entry.method === "GET" && entry.path === RAW);
    expect(raws).toHaveLength(1);
  });
});
