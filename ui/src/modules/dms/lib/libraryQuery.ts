// The library's filters as the page address holds them: q, client, one type and one tag entry each.
import type { LibraryFilters } from "../state/types";

type QueryFilters = Pick<LibraryFilters, "search" | "clientId" | "types" | "tags">;

export function hasFilterQuery(params: URLSearchParams): boolean {
  return ["q", "client", "type", "tag"].some((key) => params.has(key));
}

export function filtersFromQuery(params: URLSearchParams): QueryFilters {
  return { search: params.get("q") ?? "", clientId: params.get("client") ?? "all", types: params.getAll("type"), tags: params.getAll("tag") };
}

export function queryFromFilters(filters: QueryFilters): URLSearchParams {
  const params = new URLSearchParams();
  if (filters.search) params.set("q", filters.search);
  if (filters.clientId !== "all") params.set("client", filters.clientId);
  for (const type of filters.types) params.append("type", type);
  for (const tag of filters.tags) params.append("tag", tag);
  return params;
}

/** One text per set of filters the server is asked for (the view's grouping and mode aside). */
export function listQueryKey(filters: QueryFilters): string {
  return JSON.stringify([filters.search.trim(), filters.clientId, filters.tags, filters.types.map((type) => type.toLowerCase())]);
}

export const filtersActive = (filters: QueryFilters) =>
  filters.search !== "" || filters.clientId !== "all" || filters.tags.length > 0 || filters.types.length > 0;

/** Library keys: "+"/"=" coarser grouping, "-" finer, "/" or "f" to the search box. */
export type LibraryKey = "coarser" | "finer" | "search" | null;

export function libraryKey(key: string): LibraryKey {
  if (key === "+" || key === "=") return "coarser";
  if (key === "-") return "finer";
  if (key === "/" || key === "f") return "search";
  return null;
}
