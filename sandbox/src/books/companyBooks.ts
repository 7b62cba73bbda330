import type { Books } from "../data/types.js";
import type { Store } from "../data/store.js";
import { notFound } from "../http/errors.js";

// Every member company has books; an empty set stands in for one the seed left out.
export function booksOf(store: Store, companyId: string): Books {
  const books = store.books[companyId];
  if (!books) throw notFound("Company books not found");
  return books;
}
