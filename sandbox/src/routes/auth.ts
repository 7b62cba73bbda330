import { setTimeout as sleep } from "node:timers/promises";
import { requireUser } from "../auth/guard.js";
import { verifyPassword } from "../auth/passwords.js";
import { loginScenario } from "../auth/scenarios.js";
import { json, type Ctx, type Handler, type Reply } from "../context.js";
import { publicUser } from "../data/store.js";
import { asObject, parseJson } from "../http/body.js";
import { HttpError, badRequest, unauthorized } from "../http/errors.js";
import type { Router } from "../http/router.js";

function credentials(ctx: Ctx): { email: string; password: string } {
  const body = asObject(parseJson(ctx.raw));
  const { email, password } = body;
  if (typeof email !== "string" || typeof password !== "string") {
    throw badRequest("email and password must be strings");
  }
  return { email, password };
}

function sessionPayload(ctx: Ctx, userId: string) {
  const user = ctx.app.store.userById(userId)!;
  return {
    user: publicUser(user),
    companies: ctx.app.store.companiesFor(userId),
    access: ctx.app.store.accessFor(userId),
  };
}

const login: Handler = async (ctx): Promise<Reply> => {
  const { email, password } = credentials(ctx);
  const scenario = loginScenario(email);
  if (scenario?.kind === "status") throw new HttpError(scenario.status, scenario.error);
  if (scenario?.kind === "bad-body") {
    return { status: 200, bytes: Buffer.from("<html>sign-in service moved</html>"), contentType: "text/html" };
  }
  if (scenario?.kind === "slow") await sleep(ctx.app.tunables.slowMs);

  const user = ctx.app.store.userByEmail(email);
  if (!user || !verifyPassword(password, user.password_hash)) throw unauthorized("Invalid email or password");
  const token = ctx.app.sessions.open(user.id);
  return json({ token, ...sessionPayload(ctx, user.id) });
};

const me: Handler = (ctx) => json(sessionPayload(ctx, requireUser(ctx).id));

const companies: Handler = (ctx) => {
  const user = requireUser(ctx);
  return json(ctx.app.store.companiesFor(user.id));
};

export function authRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("POST", "/api/auth/login", login)
    .add("GET", "/api/v1/auth/me", me)
    .add("GET", "/api/v1/companies", companies);
}
