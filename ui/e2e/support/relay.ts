// The page half of the test host, added before any page script runs: it forwards each bridge
// request to the harness (an exposed binding) and dispatches the reply, and lets the harness
// dispatch host events. Top frame only, like the real relay.

export const HOST_BINDING = "__veskTestHost";
export const EVENT_HOOK = "__veskTestDeliver";

export function installRelay(names: { binding: string; hook: string }): void {
  if (window.top !== window) return;
  document.addEventListener("vesk:ipc-req", (event) => {
    const detail = (event as CustomEvent).detail;
    if (typeof detail !== "string") return;
    const call = (window as unknown as Record<string, (text: string) => Promise<string>>)[names.binding];
    call(detail).then((reply) => document.dispatchEvent(new CustomEvent("vesk:ipc-res", { detail: reply })));
  });
  Object.defineProperty(window, names.hook, {
    value: (text: string) => document.dispatchEvent(new CustomEvent("vesk:event", { detail: text })),
  });
}
