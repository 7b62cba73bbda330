import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

// Sends one raw bridge request from inside the page and waits for its reply.
function roundTrip(app: App, cmd: string, args: Record<string, unknown> = {}) {
  return app.page.evaluate(
    ([name, payload]) =>
      new Promise<unknown>((resolve) => {
        const id = 900_000 + Math.floor(Math.random() * 1000);
        const onReply = (event: Event) => {
          const reply = JSON.parse((event as CustomEvent).detail as string) as { id: number };
          if (reply.id !== id) return;
          document.removeEventListener("vesk:ipc-res", onReply);
          resolve(reply);
        };
        document.addEventListener("vesk:ipc-res", onReply);
        document.dispatchEvent(new CustomEvent("vesk:ipc-req", { detail: JSON.stringify({ id, cmd: name, args: payload }) }));
      }),
    [cmd, args] as const,
  );
}

describe("browser harness", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("loads the main page and answers commands from the host's store", async () => {
    app = await startApp({ seed: { token: "seeded-token", currentCompanyId: "c1" } });
    await expect.poll(() => app.page.locator("#root > *").count()).toBeGreaterThan(0);
    expect(await roundTrip(app, "get_current_company_id")).toMatchObject({ ok: true, value: "c1" });
    expect(await roundTrip(app, "Login")).toMatchObject({ ok: false, error: "Command Login not found" });
    expect(await roundTrip(app, "set_token", {})).toMatchObject({
      ok: false,
      error: "invalid args `tokenValue` for command `set_token`: command set_token missing required key tokenValue",
    });
    expect(await roundTrip(app, "plugin:window|set_focus")).toMatchObject({
      ok: false,
      error: "Command plugin:window|set_focus not allowed by ACL",
    });
    expect(app.host.callsOf("get_current_company_id")).toContainEqual({ window: "main", cmd: "get_current_company_id", args: {}, ok: true });
  });

  it("keeps the store across reloads and keeps secrets out of the call log", async () => {
    app = await startApp();
    await roundTrip(app, "save_login_creds", { email: "a@b.dz", password: "s3cret" });
    await app.page.reload();
    expect(await roundTrip(app, "get_login_creds")).toMatchObject({ value: { email: "a@b.dz", password: "s3cret" } });
    expect(JSON.stringify(app.host.calls)).not.toContain("s3cret");
  });

  it("delivers pushed events, window events and injected rejections", async () => {
    app = await startApp();
    await app.page.evaluate(() => {
      const seen: unknown[] = [];
      (window as unknown as { seen: unknown[] }).seen = seen;
      document.addEventListener("vesk:event", (event) => seen.push(JSON.parse((event as CustomEvent).detail as string)));
    });
    await app.host.push("harness:probe", { n: 1 });
    await roundTrip(app, "plugin:window|set_size", { width: 1000, height: 700 });
    app.host.inject("get_token", { reject: null, times: 1 });
    expect(await roundTrip(app, "get_token")).toMatchObject({ ok: false, error: null });
    expect(await roundTrip(app, "get_token")).toMatchObject({ ok: true, value: null });
    await expect
      .poll(() => app.page.evaluate(() => (window as unknown as { seen: unknown[] }).seen))
      .toEqual(
        expect.arrayContaining([
          { event: "harness:probe", payload: { n: 1 } },
          { event: "window:resized", payload: { width: 1000, height: 700 } },
        ]),
      );
    expect(app.host.windows.main.operations).toContain("set_size");
  });

  it("refuses and lists every request off loopback, names and addresses alike, while the bundle still loads", async () => {
    app = await startApp();
    const outside = ["http://erp.example.com/api", "https://192.0.2.7/logo.png", "http://[2001:db8::7]/x"];
    const probe = await app.context.newPage();
    for (const url of outside) await expect(probe.goto(url)).rejects.toThrow(/net::ERR_/);
    await expect.poll(() => app.blockedRequests).toEqual(outside);
    await expect.poll(() => app.page.locator("#root > *").count()).toBeGreaterThan(0);
  });

  it("signs in against the sandbox through the login command", async () => {
    app = await startApp({ page: "splashscreen.html" });
    const reply = (await roundTrip(app, "login", { email: "nobody@vesk.dz", password: "wrong" })) as { ok: boolean; error: unknown };
    expect(reply).toMatchObject({ ok: false, error: { code: "bad_credentials", message: "بيانات الاعتماد غير صحيحة" } });
    expect(app.host.store.entries()).toEqual({});
    const ok = (await roundTrip(app, "login", { email: "admin@vesk.dz", password: "Admin2024!" })) as { value: { access: unknown[] } };
    expect(ok).toMatchObject({ ok: true, value: { user: { email: "admin@vesk.dz" }, remembered: true } });
    expect(ok.value.access.length).toBeGreaterThan(0);
    expect(await roundTrip(app, "get_token")).toMatchObject({ ok: true, value: expect.any(String) });
  });
});
