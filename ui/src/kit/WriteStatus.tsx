// The line that tells a write's progress and end: a running label, a done note, or the failure's
// text as an alert. It only renders what the page's write says.
import { COLOURS } from "./tokens";

export type WriteStatusKind = "idle" | "running" | "done" | "failed";

interface WriteStatusProps {
  status: WriteStatusKind;
  text: string | null;
  /** Whether to show the done note; pages that close or clear on success leave it out. */
  showDone?: boolean;
}

const COLOUR: Record<WriteStatusKind, string> = { idle: COLOURS.muted, running: COLOURS.muted, done: COLOURS.success, failed: COLOURS.dangerStrong };

export function WriteStatus({ status, text, showDone = true }: WriteStatusProps) {
  if (status === "idle" || text === null || (status === "done" && !showDone)) return null;
  return (
    <div role={status === "failed" ? "alert" : "status"} data-write-status={status} style={{ color: COLOUR[status], fontSize: 12, overflowWrap: "anywhere" }}>
      {text}
    </div>
  );
}
