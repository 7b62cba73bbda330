import { requireMember } from "../../auth/guard.js";
import { json, noContent, type Handler } from "../../context.js";
import { notFound } from "../../http/errors.js";
import type { Client } from "../../data/types.js";
import { asObject, parseJson } from "../../http/body.js";
import { optionalText, requiredText } from "../../http/fields.js";
import type { Router } from "../../http/router.js";
import type { Store } from "../../data/store.js";
import { documentCountOf } from "../../dms/documentCounts.js";

// Every answer carries how many of the library's documents name the correspondent.
function clientViews(store: Store, companyId: string): (client: Client) => object {
  const documentCount = documentCountOf(store, companyId, (doc) => [doc.client_id]);
  return ({ id, name, email, phone, address, notes }) => ({ id, name, email, phone, address, notes, document_count: documentCount(id) });
}

const listClients: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  return json(store.clients.filter((c) => c.company_id === companyId).map(clientViews(store, companyId)));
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
  return json(clientViews(ctx.app.store, companyId)(client), 201);
};

const updateClient: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const client = ctx.app.store.clients.find((c) => c.id === ctx.params.id && c.company_id === companyId);
  if (!client) throw notFound("Client not found");
  const body = asObject(parseJson(ctx.raw));
  if ("name" in body) client.name = requiredText(body, "name");
  for (const key of ["email", "phone", "address", "notes"] as const) if (key in body) client[key] = optionalText(body, key);
  return json(clientViews(ctx.app.store, companyId)(client));
};

// The client's documents stay, without a correspondent.
const deleteClient: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const index = store.clients.findIndex((c) => c.id === ctx.params.id && c.company_id === companyId);
  if (index < 0) throw notFound("Client not found");
  store.clients.splice(index, 1);
  for (const doc of store.documents) if (doc.company_id === companyId && doc.client_id === ctx.params.id) doc.client_id = null;
  return noContent();
};

export function clientRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router.add("GET", `${base}/clients`, listClients).add("POST", `${base}/clients`, createClient)
    .add("PATCH", `${base}/clients/:id`, updateClient)
    .add("DELETE", `${base}/clients/:id`, deleteClient);
}
