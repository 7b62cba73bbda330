// The page–host wire protocol: JSON texts carried in CustomEvent details on `document`.
export const REQUEST_EVENT = "vesk:ipc-req";
export const REPLY_EVENT = "vesk:ipc-res";
export const HOST_EVENT = "vesk:event";

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

export interface WireRequest {
  id: number;
  cmd: string;
  args: Record<string, unknown>;
}

export type WireReply =
  | { id: number; ok: true; value: unknown }
  | { id: number; ok: false; error: unknown };

export interface WireEvent {
  event: string;
  payload: unknown;
}

/** Parses a detail text; anything that is not JSON of the expected shape is dropped. */
export function parseDetail(detail: unknown): unknown {
  if (typeof detail !== "string") return undefined;
  try {
    return JSON.parse(detail);
  } catch {
    return undefined;
  }
}

export function isWireReply(value: unknown): value is WireReply {
  if (typeof value !== "object" || value === null) return false;
  const v = value as Record<string, unknown>;
  return typeof v.id === "number" && typeof v.ok === "boolean";
}

export function isWireEvent(value: unknown): value is WireEvent {
  if (typeof value !== "object" || value === null) return false;
  return typeof (value as Record<string, unknown>).event === "string";
}
