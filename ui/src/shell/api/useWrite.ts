// A page's one way to run a write: it says while the write runs, and how it ended in the UI's
// language. One write at a time: a second run while one is under way sends nothing. After a run
// that may have been stored, the next that does not reach the server does not say nothing was
// saved, until a run ends done.
import { useCallback, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { WriteStatusKind } from "../../kit/WriteStatus";
import { runWrite, type WriteResult } from "./runWrite";
import { mayBeStored, WRITE_DONE, writeEndText, type WriteEnd } from "./writeEnd";

/** The status line's kinds: a page hands them to the kit's `WriteStatus` as they are. */
export type WriteStatus = WriteStatusKind;

export interface Write {
  readonly status: WriteStatus;
  readonly running: boolean;
  /** How the last write ended; null before the first and while one runs. */
  readonly end: WriteEnd | null;
  /** The text to show: the running label, or the end's text; null when idle. */
  readonly text: string | null;
  run<T>(send: () => Promise<T>): Promise<WriteResult<T>>;
  /** Shows an end reached without sending (a look-up that found the change stored, ...). */
  show(end: WriteEnd): void;
  /** Forgets the last end, as when the user starts typing again. */
  clear(): void;
}

const BUSY: WriteEnd = { kind: "failed", message: "" };

/** `runningKey` names the running label in the common catalogue ("Saving…" unless told). */
export function useWrite(runningKey = "write.running"): Write {
  const { t } = useTranslation("common");
  const [status, setStatus] = useState<WriteStatus>("idle");
  const [end, setEnd] = useState<WriteEnd | null>(null);
  const busy = useRef(false);
  const unsure = useRef(false);

  const show = useCallback((reached: WriteEnd) => {
    setEnd(reached);
    setStatus(reached.kind === "done" ? "done" : "failed");
  }, []);

  const run = useCallback(
    async <T>(send: () => Promise<T>): Promise<WriteResult<T>> => {
      if (busy.current) return { ok: false, end: BUSY };
      busy.current = true;
      setStatus("running");
      setEnd(null);
      try {
        const result = await runWrite(send, unsure.current);
        unsure.current = !result.ok && mayBeStored(result.end);
        show(result.ok ? WRITE_DONE : result.end);
        return result;
      } finally {
        busy.current = false;
      }
    },
    [show],
  );

  const clear = useCallback(() => {
    if (busy.current) return;
    setStatus("idle");
    setEnd(null);
  }, []);

  const text = status === "running" ? t(runningKey) : end === null ? null : writeEndText(t, end);
  return { status, running: status === "running", end, text, run, show, clear };
}
