import { requireMember } from "../../auth/guard.js";
import { json, type Handler } from "../../context.js";
import type { Client } from "../../data/types.js";
import { asObject, parseJson } from "../../http/body.js";
import { optionalText, requiredText } from "../../http/fields.js";
import type { Router } from "../../http/router.js";

const clientView = ({ id, name, email, phone, address, notes }: Client) => ({ id, name, email, phone, address, notes });

const listClients: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(ctx.app.store.clients.filter((c) => c.company_id === companyId).map(clientView));
};

const createClient: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const client: Client = {
    id: ctx.app.store.newId(),
    company_id: companyId,
    name: requiredText(body, "name"),
    email: optionalText(body, "email"),
    phone: optionalText(body, "phone"),
    address: optionalText(body, "address"),
    notes: optionalText(body, "notes"),
  };
  ctx.app.store.clients.push(client);
  return json(clientView(client), 201);
};

export function clientRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router.add("GET", `${base}/clients`, listClients).add("POST", `${base}/clients`, createClient);
}
