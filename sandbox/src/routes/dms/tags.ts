import { requireMember } from "../../auth/guard.js";
import { json, noContent, type Handler } from "../../context.js";
import type { Store } from "../../data/store.js";
import type { Tag } from "../../data/types.js";
import { documentCountOf } from "../../dms/documentCounts.js";
import { asObject, parseJson } from "../../http/body.js";
import { HttpError, notFound } from "../../http/errors.js";
import { optionalText, requiredText } from "../../http/fields.js";
import type { Router } from "../../http/router.js";

const DEFAULT_TAG_COLOR = "#6ea8fe";

// Names differing only in case are distinct tags: the program makes "urgent" beside "Urgent".
function refuseDuplicate(tags: Tag[], companyId: string, name: string, exceptId?: string): void {
  if (tags.some((t) => t.company_id === companyId && t.name === name && t.id !== exceptId)) {
    throw new HttpError(409, `A tag named "${name}" already exists`);
  }
}

// Every answer carries how many of the library's documents carry the tag.
function tagViews(store: Store, companyId: string): (tag: Tag) => object {
  const documentCount = documentCountOf(store, companyId, (doc) => doc.tag_ids);
  return ({ id, name, color }) => ({ id, name, color, document_count: documentCount(id) });
}

const listTags: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  return json(store.tags.filter((t) => t.company_id === companyId).map(tagViews(store, companyId)));
};

const createTag: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const name = requiredText(body, "name");
  const color = optionalText(body, "color") ?? DEFAULT_TAG_COLOR;
  const { store } = ctx.app;
  refuseDuplicate(store.tags, companyId, name);
  const tag: Tag = { id: store.newId(), company_id: companyId, name, color };
  store.tags.push(tag);
  return json(tagViews(store, companyId)(tag), 201);
};

const updateTag: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const tag = store.tags.find((t) => t.id === ctx.params.id && t.company_id === companyId);
  if (!tag) throw notFound("Tag not found");
  const body = asObject(parseJson(ctx.raw));
  const name = "name" in body ? requiredText(body, "name") : tag.name;
  refuseDuplicate(store.tags, companyId, name, tag.id);
  tag.name = name;
  if ("color" in body) tag.color = optionalText(body, "color") ?? DEFAULT_TAG_COLOR;
  return json(tagViews(store, companyId)(tag));
};

const deleteTag: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const index = store.tags.findIndex((t) => t.id === ctx.params.id && t.company_id === companyId);
  if (index < 0) throw notFound("Tag not found");
  store.tags.splice(index, 1);
  for (const doc of store.documents) {
    if (doc.company_id === companyId) doc.tag_ids = doc.tag_ids.filter((id) => id !== ctx.params.id);
  }
  return noContent();
};

export function tagRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/tags`, listTags)
    .add("POST", `${base}/tags`, createTag)
    .add("PATCH", `${base}/tags/:id`, updateTag)
    .add("DELETE", `${base}/tags/:id`, deleteTag);
}
