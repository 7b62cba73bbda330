import { operate } from "./invoke";
import { subscribe } from "./transport";

/** Host events the program broadcasts, with their payloads. */
export interface HostEvents {
  "main:refresh": null;
  "splashscreen:refresh": null;
  /** A sign-out ended the session but the keyring kept the stored token. */
  "sign-out:keyring-kept": null;
  "pip:visibility": boolean;
  "mic-level": number | null;
  "window:resized": { width: number; height: number };
  "window:moved": { x: number; y: number };
}

export function listen<K extends keyof HostEvents>(event: K, handler: (payload: HostEvents[K]) => void): () => void;
export function listen(event: string, handler: (payload: unknown) => void): () => void;
export function listen(event: string, handler: (payload: unknown) => void): () => void {
  return subscribe(event, handler);
}

/** Broadcasts to every page, this one included. */
export function emit(event: string, payload: unknown = null): Promise<null> {
  return operate("plugin:event|emit", { event, payload });
}

/** Sends to the page of one window, by its label. */
export function emitTo(target: string, event: string, payload: unknown = null): Promise<null> {
  return operate("plugin:event|emit_to", { target, event, payload });
}
