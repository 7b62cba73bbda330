// Loads the session at mount and on every "main:refresh", and follows the document viewer's
// visibility.
import { useEffect } from "react";
import { invoke, listen } from "../../bridge";
import { resetCompanyStateAtom } from "../companyResets";
import { bootstrapSessionAtom } from "../session";
import { useSetAtom } from "../state/jotai";
import { pipOpenAtom } from "../window";

export function useSessionLifecycle(): void {
  const bootstrap = useSetAtom(bootstrapSessionAtom);
  const resetCompanyState = useSetAtom(resetCompanyStateAtom);
  const setPipOpen = useSetAtom(pipOpenAtom);

  useEffect(() => {
    void bootstrap();
    const stopRefresh = listen("main:refresh", () => {
      resetCompanyState();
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
  }, [bootstrap, resetCompanyState, setPipOpen]);
}
