// A minimal stand-in for the sandbox ERP server: sign-in, the session check, the company list,
// a reset and a request log. Used only while the sandbox has no entry point.
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import type { SandboxServer } from "./sandbox";

const USER = { id: "u1", email: "demo@vesk.dz", username: "demo" };
const COMPANIES = [{ id: "c-alger", name: "SARL Atlas Alger", role: "admin", permissions: ["*"] }];
const TOKEN = "stub-token";

export function startSandboxStub(): Promise<SandboxServer> {
  let log: { method: string; path: string }[] = [];
  const server = createServer((req, res) => {
    const path = new URL(req.url ?? "/", "http://localhost").pathname;
    const send = (status: number, body: unknown) => {
      res.writeHead(status, { "Content-Type": "application/json" });
      res.end(JSON.stringify(body));
    };
    let text = "";
    req.on("data", (chunk: Buffer) => (text += chunk.toString()));
    req.on("end", () => {
      if (path === "/__sandbox/reset") {
        log = [];
        return send(200, { ok: true });
      }
      if (path === "/__sandbox/log") return send(200, log);
      log.push({ method: req.method ?? "GET", path });
      const authorised = req.headers.authorization === `Bearer ${TOKEN}`;
      if (path === "/api/auth/login" && req.method === "POST") {
        const body = JSON.parse(text || "{}") as { email?: string; password?: string };
        if (body.email !== USER.email || !body.password) return send(401, { error: "invalid credentials" });
        return send(200, { token: TOKEN, user: USER, companies: COMPANIES });
      }
      if (!authorised) return send(401, { error: "unauthorized" });
      if (path === "/api/v1/auth/me") return send(200, { user: USER, companies: COMPANIES, access: [] });
      if (path === "/api/v1/companies") return send(200, COMPANIES);
      return send(404, { error: "not found" });
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address() as AddressInfo;
      resolve({
        url: `http://127.0.0.1:${port}`,
        stop: () =>
          new Promise((done) => {
            server.closeAllConnections();
            server.close(() => done());
          }),
      });
    });
  });
}
