// The page side of the relay: requests out as `vesk:ipc-req`, replies and events in.
import {
  HOST_EVENT,
  REPLY_EVENT,
  REQUEST_EVENT,
  isWireEvent,
  isWireReply,
  parseDetail,
  type WireRequest,
} from "./protocol";

type Pending = { resolve: (value: unknown) => void; reject: (error: unknown) => void };
type EventHandler = (payload: unknown) => void;

const pending = new Map<number, Pending>();
const handlers = new Map<string, Set<EventHandler>>();
let nextId = 1;
let installedOn: Document | null = null;

function onReply(event: Event) {
  const reply = parseDetail((event as CustomEvent).detail);
  if (!isWireReply(reply)) return;
  const waiter = pending.get(reply.id);
  if (!waiter) return;
  pending.delete(reply.id);
  if (reply.ok) waiter.resolve(reply.value);
  else waiter.reject(reply.error);
}

function onHostEvent(event: Event) {
  const message = parseDetail((event as CustomEvent).detail);
  if (!isWireEvent(message)) return;
  for (const handler of [...(handlers.get(message.event) ?? [])]) {
    try {
      handler(message.payload);
    } catch (error) {
      console.error(`handler of ${message.event} failed`, error);
    }
  }
}

/** Attaches the reply and event listeners; idempotent, done on first use. */
function ensureInstalled() {
  if (installedOn === document) return;
  document.addEventListener(REPLY_EVENT, onReply);
  document.addEventListener(HOST_EVENT, onHostEvent);
  installedOn = document;
}

export function send(cmd: string, args: Record<string, unknown>): Promise<unknown> {
  ensureInstalled();
  const id = nextId++;
  const request: WireRequest = { id, cmd, args };
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    document.dispatchEvent(new CustomEvent(REQUEST_EVENT, { detail: JSON.stringify(request) }));
  });
}

/** Registers synchronously, so an event delivered right after this call is seen. */
export function subscribe(event: string, handler: EventHandler): () => void {
  ensureInstalled();
  let set = handlers.get(event);
  if (!set) {
    set = new Set();
    handlers.set(event, set);
  }
  set.add(handler);
  return () => {
    set.delete(handler);
  };
}

ensureInstalled();
