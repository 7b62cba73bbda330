// Loads the session at mount and on every "main:refresh", and follows the document viewer's
// visibility.
import { useEffect } from "react";
import { invoke, listen } from "../../bridge";
import { resetEntriesStateAtom } from "../../modules/ais/entries/entries.store";
import { resetBooksStateAtom } from "../../modules/ais/stores";
import { pipOpenAtom, resetDmsStateAtom } from "../../modules/dms/state";
import { bootstrapSessionAtom } from "../session";
import { useSetAtom } from "../state/jotai";

export function useSessionLifecycle(): void {
  const bootstrap = useSetAtom(bootstrapSessionAtom);
  const resetDms = useSetAtom(resetDmsStateAtom);
  const resetBooks = useSetAtom(resetBooksStateAtom);
  const resetEntries = useSetAtom(resetEntriesStateAtom);
  const setPipOpen = useSetAtom(pipOpenAtom);

  useEffect(() => {
    void bootstrap();
    const stopRefresh = listen("main:refresh", () => {
      resetDms();
      resetBooks();
      resetEntries();
      invoke("hide_pip_window").catch(() => undefined);
      void bootstrap();
    });
    const stopPip = listen("pip:visibility", (visible) => setPipOpen(Boolean(visible)));
    let mounted = true;
    invoke("is_pip_visible").then(
      (visible) => mounted && setPipOpen(Boolean(visible)),
      () => undefined,
    );
    return () => {
      mounted = false;
      stopRefresh();
      stopPip();
    };
  }, [bootstrap, resetDms, resetBooks, resetEntries, setPipOpen]);
}
