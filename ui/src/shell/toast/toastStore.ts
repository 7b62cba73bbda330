// Transient messages of the main window. The list lives in the app store so that code outside
// components (stores, upload flows) can raise a toast.
import { appStore, atom } from "../state/jotai";

export type ToastKind = "info" | "success" | "error";

export interface ToastEntry {
  id: number;
  kind: ToastKind;
  title: string;
  body?: string;
  duration: number;
}

export const TOAST_DURATION_MS = 4_500;
export const ERROR_TOAST_DURATION_MS = 7_000;

export const toastsAtom = atom<ToastEntry[]>([]);

let nextId = 1;

/** The main line of a toast: an error's message, a text as is, anything else as text. */
export function toastTitle(message: unknown): string {
  if (message instanceof Error) return message.message || "Error";
  if (typeof message === "string") return message;
  try {
    return String(message);
  } catch {
    return "Error";
  }
}

export function dismissToast(id: number): void {
  const list = appStore.get(toastsAtom);
  if (!list.some((entry) => entry.id === id)) return;
  appStore.set(
    toastsAtom,
    list.filter((entry) => entry.id !== id),
  );
}

function raise(kind: ToastKind, message: unknown, body?: string): number {
  const id = nextId++;
  const duration = kind === "error" ? ERROR_TOAST_DURATION_MS : TOAST_DURATION_MS;
  const entry: ToastEntry = { id, kind, title: toastTitle(message), duration };
  if (body !== undefined) entry.body = body;
  appStore.set(toastsAtom, [...appStore.get(toastsAtom), entry]);
  setTimeout(() => dismissToast(id), duration);
  return id;
}

export const toast = {
  info: (message: unknown, body?: string) => raise("info", message, body),
  success: (message: unknown, body?: string) => raise("success", message, body),
  error: (message: unknown, body?: string) => raise("error", message, body),
};
