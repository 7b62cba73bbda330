import { connect } from "node:net";
import { request } from "node:http";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ADMIN, startClient, type Client } from "./helpers.js";

const LIMIT = 20 * 1024 * 1024;
const UPLOAD = "/api/v1/companies/1/dms/documents";

let client: Client;
let token: string;
beforeAll(async () => {
  client = await startClient();
  token = await client.signIn(ADMIN);
});
beforeEach(() => client.call("DELETE", "/__sandbox/requests"));
afterAll(() => client.sandbox.close());

/** Sends only the head of a request on a bare socket; answers all it reads until the server closes. */
function headOnly(head: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const socket = connect(client.sandbox.port, "127.0.0.1", () => socket.write(head));
    let text = "";
    socket.on("data", (chunk) => (text += chunk.toString("latin1")));
    socket.on("end", () => resolve(text));
    socket.on("error", reject);
  });
}

/** A chunked upload of 1 MiB pieces, written until the server answers or `total` is sent. */
function chunked(total: number): Promise<{ status: number; connection: string | undefined; body: string; sent: number }> {
  return new Promise((resolve, reject) => {
    let sent = 0;
    let answered = false;
    const req = request(`${client.sandbox.url}${UPLOAD}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "multipart/form-data; boundary=x", "Transfer-Encoding": "chunked" },
    });
    req.on("response", (res) => {
      answered = true;
      let body = "";
      res.on("data", (chunk: Buffer) => (body += chunk.toString()));
      res.on("end", () => {
        req.destroy();
        resolve({ status: res.statusCode ?? 0, connection: res.headers.connection, body, sent });
      });
    });
    req.on("error", (error) => (answered ? undefined : reject(error)));
    const piece = Buffer.alloc(1024 * 1024, "a");
    const next = () => {
      if (answered) return;
      if (sent >= total) return void req.end();
      sent += piece.length;
      if (req.write(piece)) setImmediate(next);
      else req.once("drain", next);
    };
    next();
  });
}

describe("upload size limit", () => {
  it("answers 413 from a declared length over the limit before any of the body is sent, and closes", async () => {
    const answer = await headOnly(
      `POST ${UPLOAD} HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer ${token}\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: ${LIMIT + 1}\r\n\r\n`,
    );
    const [head, body] = answer.split("\r\n\r\n");
    expect(head).toMatch(/^HTTP\/1\.1 413 /);
    expect(head).toMatch(/\r\nConnection: close\r\n/i);
    // the JSON between the chunk lengths
    expect(JSON.parse(/\{.*\}/.exec(body!)![0])).toEqual({ error: "Request body too large (the limit is 20 MB)" });
    const logged = (await client.call("GET", "/__sandbox/requests")).body;
    expect(logged).toEqual([expect.objectContaining({ method: "POST", path: UPLOAD, status: 413 })]);
  });

  it("cuts a chunked body with 413 once it grows past the limit", async () => {
    const answer = await chunked(40 * 1024 * 1024);
    expect(answer.status).toBe(413);
    expect(answer.connection).toBe("close");
    expect(JSON.parse(answer.body)).toEqual({ error: "Request body too large (the limit is 20 MB)" });
    expect(answer.sent).toBeLessThan(40 * 1024 * 1024);
  });

  it("still reads a chunked body under the limit", async () => {
    // a body of plain "a"s is no multipart form: the route itself answers
    const answer = await chunked(1024 * 1024);
    expect(answer.status).toBe(400);
  });

  it("tells the limit with the library's storage figures", async () => {
    const stats = await client.call("GET", "/api/v1/companies/1/dms/storage/stats", { token });
    expect(stats.body.max_upload_bytes).toBe(LIMIT);
  });
});
