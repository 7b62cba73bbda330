// Tells the host the page gave a request it carries up (a superseded search, a page left, the
// request's own bound): the host stops it, sent or not, instead of sending it late.
import { invoke } from "../../bridge";

export function giveUpRelayed(requestId: string): void {
  // Nothing to do when the host no longer knows it: its answer is on its way.
  invoke("relay_cancel", { id: requestId }).catch(() => undefined);
}
