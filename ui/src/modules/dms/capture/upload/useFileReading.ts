// The chosen file and what its reader made of it. Only the newest choice lands; "Change file"
// drops the one being read.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { appStore, useSetAtom } from "../../../../shell/state/jotai";
import { toast } from "../../../../shell/toast";
import { warmPagePictures } from "../../lib/pagePictures";
import { warmPdfReader } from "../../lib/pdfjs";
import { whenIdle } from "../../lib/whenIdle";
import { dmsSettingsAtom, validateUploadFile } from "../../state/settings.store";
import { ensureUploadLimitsAtom } from "../../state/uploadLimits";
import type { EngineResult } from "./enginePage";
import { runEngine } from "./engines";
import { afterRerun, canRerunOcr, ocrFailureText } from "./recognisedText";

export type ReadFile = { phase: "ready"; file: File; result: EngineResult };
export type FileReading = { phase: "idle" } | { phase: "processing"; file: File } | ReadFile;

export interface FileReadingState {
  reading: FileReading;
  /** Why the last file chosen was refused (over a limit, a type not allowed), until the next choice. */
  refusal: string | null;
  /** Refused files stop here; `onChosen` hears of an accepted one before it is read. */
  choose: (file: File) => Promise<void>;
  clear: () => void;
  rerunOcr: () => Promise<void>;
  rerunning: boolean;
}

/** `restored`: the file read before an expired session, which a draft kept. */
export function useFileReading(onChosen: (file: File) => void, restored?: ReadFile): FileReadingState {
  const { t } = useTranslation("common");
  const [reading, setReading] = useState<FileReading>(() => restored ?? { phase: "idle" });
  const [rerunning, setRerunning] = useState(false);
  const [refusal, setRefusal] = useState<string | null>(null);
  const ensureLimits = useSetAtom(ensureUploadLimitsAtom);
  const run = useRef(0);
  const asks = useRef(0);

  // A PDF chosen later then finds PDF.js and its workers started.
  useEffect(
    () =>
      whenIdle(() => {
        warmPdfReader();
        warmPagePictures();
      }),
    [],
  );

  const choose = async (chosen: File) => {
    // A refused file leaves the one being read alone; of two choices only the later is checked on.
    const asked = ++asks.current;
    const limits = await ensureLimits();
    if (asks.current !== asked) return;
    const refused = validateUploadFile(chosen, appStore.get(dmsSettingsAtom), limits.serverMaxBytes, t);
    setRefusal(refused);
    if (refused) return void toast.error(refused);
    const mine = ++run.current;
    const still = () => run.current === mine;
    setReading({ phase: "processing", file: chosen });
    onChosen(chosen);
    const { result, unreadable } = await runEngine(chosen, still);
    // A file dropped meanwhile has replaced this one.
    if (!still()) return;
    if (unreadable) toast.error("This file could not be read; you can still save it");
    else if (result.ocrFailed) toast.error(ocrFailureText(result.ocrFailed, t));
    setReading({ phase: "ready", file: chosen, result });
  };

  const clear = () => {
    run.current += 1;
    setRefusal(null);
    setReading({ phase: "idle" });
  };

  // The file's pictures are read again as when it was chosen, every page of a scan.
  const rerunOcr = async () => {
    if (reading.phase !== "ready" || !canRerunOcr(reading.result) || rerunning) return;
    const mine = run.current;
    const still = () => run.current === mine;
    setRerunning(true);
    try {
      const { result: again } = await runEngine(reading.file, still);
      if (!still()) return;
      if (again.ocrFailed) {
        console.error("OCR re-run failed");
        toast.error(ocrFailureText(again.ocrFailed, t));
      }
      setReading((r) => (r.phase === "ready" ? { ...r, result: afterRerun(r.result, again) } : r));
    } finally {
      setRerunning(false);
    }
  };

  return { reading, refusal, choose, clear, rerunOcr, rerunning };
}
