// The library's one status line for its writes: shown while any of them runs.
import { useTranslation } from "react-i18next";
import { useAtomValue } from "../../../shell/state/jotai";
import { WriteStatus } from "../../../kit/WriteStatus";
import { libraryWritesAtom } from "../state/libraryWrite";
import { COLOURS } from "../../../kit/tokens";

export function LibraryWriteStatus() {
  const { t } = useTranslation("common");
  const { running, label } = useAtomValue(libraryWritesAtom);
  if (running === 0) return null;
  return (
    <div style={{ position: "fixed", insetInlineEnd: 16, bottom: 16, zIndex: 50, padding: "6px 12px", borderRadius: 8, background: COLOURS.surface, border: `1px solid ${COLOURS.border}` }}>
      <WriteStatus status="running" text={t(label)} />
    </div>
  );
}
