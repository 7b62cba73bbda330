// How the library reaches the ERP server: JSON calls through the shell's REST client (uploads go
// through uploadSend), raw bytes with the bearer token under the client's bounds for a document
// read. The company id is read at the moment of each request.
import { API_BASE_URL, ApiError, apiFetch, readRaw } from "../../../shell/api";
import { getToken } from "../../../shell/auth";
import { currentCompanyIdAtom } from "../../../shell/session";
import { appStore } from "../../../shell/state/jotai";
import type { RawSize } from "../state/types";
import { isId, readAnswer, record } from "../../../kit/answerShape";

export function requireCompanyId(): string {
  const id = appStore.get(currentCompanyIdAtom);
  if (!id) throw new Error("No company selected");
  return id;
}

export const segment = (value: string) => encodeURIComponent(value);

export function companyPath(path: string): string {
  return `/companies/${segment(requireCompanyId())}${path}`;
}

export function dmsPath(path: string): string {
  return companyPath(`/dms${path}`);
}

/** A query string with its "?" for the given pairs, or nothing when there is none. */
export function queryOf(pairs: [string, string][]): string {
  const query = new URLSearchParams(pairs).toString();
  return query ? `?${query}` : "";
}

export interface JsonOptions {
  method?: "GET" | "POST" | "PATCH" | "PUT" | "DELETE";
  body?: unknown;
  /** A read's: it is stopped once given up. */
  signal?: AbortSignal;
}

/** A JSON call under the company's "/dms"; `path` is built first so a missing company sends nothing. */
export async function dmsJson<T>(path: string, options: JsonOptions = {}): Promise<T> {
  return jsonCall<T>(dmsPath(path), options);
}

const withId = record<{ id: string | number }>({ id: isId });

/**
 * A JSON call under the company's "/dms" answered by the one record it stored, with its id. An
 * answer of another shape is not taken for the record: it throws `UnreadableAnswer`, so the write
 * is told as one whose answer could not be read.
 */
export async function dmsRecord(path: string, options: JsonOptions, what: string): Promise<Record<string, unknown> & { id: string }> {
  const answer = readAnswer(await dmsJson<unknown>(path, options), withId, what) as Record<string, unknown> & { id: string | number };
  return { ...answer, id: String(answer.id) };
}

export async function jsonCall<T>(fullPath: string, { method = "GET", body, signal }: JsonOptions = {}): Promise<T> {
  const init: RequestInit = { method, headers: { "Content-Type": "application/json" }, signal };
  if (body !== undefined) init.body = JSON.stringify(body);
  return apiFetch<T>(fullPath, init);
}

export interface RawDocument {
  url: string;
  contentType: string;
}

/** The document's bytes (or one stored preview) as an object URL; the caller revokes it. */
export async function fetchRawDocument(id: string, size: RawSize = "full", storedBytes?: number): Promise<RawDocument> {
  const blob = await fetchRawBlob(id, size, storedBytes);
  return { url: URL.createObjectURL(blob.blob), contentType: blob.contentType };
}

/** `storedBytes`: the file's size as the library lists it; an answer larger than the file is refused at once. */
export async function fetchRawBlob(id: string, size: RawSize = "full", storedBytes?: number, signal?: AbortSignal): Promise<{ blob: Blob; contentType: string }> {
  const path = dmsPath(`/documents/${segment(id)}/raw${queryOf([["size", size]])}`);
  const token = await getToken();
  const headers: Record<string, string> = token ? { Authorization: `Bearer ${token}` } : {};
  const { status, blob, refusal } = await readRaw(`${API_BASE_URL}${path}`, { headers, signal }, storedBytes);
  if (refusal !== null) throw new ApiError(refusal, status);
  return { blob, contentType: blob.type };
}
