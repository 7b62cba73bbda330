// The sidebar's collapsed state for one company and module: local storage first, then the
// company's preference when it holds a boolean; the user's own choice is stored in both.
import { useCallback, useEffect, useRef, useState } from "react";
import { getUiPrefs, saveUiPref } from "../prefs";
import { collapsedPrefKey, readLocalCollapsed, writeLocalCollapsed } from "./sidebarRules";

const SCROLL_RESUME_MS = 210;

export function useSidebarCollapse(companyId: string | null, moduleKey: string) {
  const [collapsed, setCollapsed] = useState(() => readLocalCollapsed(companyId, moduleKey));
  const [scrollReady, setScrollReady] = useState(!collapsed);
  const userChoices = useRef(0);

  // The sidebar is remounted for each company and module, so the local value read at mount
  // is the one of this pair; only the company's preference can still override it.
  useEffect(() => {
    if (!companyId) return;
    const choicesBefore = userChoices.current;
    let current = true;
    void getUiPrefs(companyId).then((prefs) => {
      const stored = prefs[collapsedPrefKey(moduleKey)];
      // An answer for a company or module left behind, or older than the user's own click, is dropped.
      if (!current || userChoices.current !== choicesBefore || typeof stored !== "boolean") return;
      setCollapsed(stored);
      writeLocalCollapsed(companyId, moduleKey, stored);
    });
    return () => {
      current = false;
    };
  }, [companyId, moduleKey]);

  // The link list stops scrolling at once on collapse and resumes only once the width settled.
  useEffect(() => {
    if (collapsed) return;
    const timer = setTimeout(() => setScrollReady(true), SCROLL_RESUME_MS);
    return () => {
      clearTimeout(timer);
      setScrollReady(false);
    };
  }, [collapsed]);

  const choose = useCallback(
    (next: boolean) => {
      userChoices.current += 1;
      setCollapsed(next);
      if (!companyId) return;
      writeLocalCollapsed(companyId, moduleKey, next);
      void saveUiPref(companyId, collapsedPrefKey(moduleKey), next);
    },
    [companyId, moduleKey],
  );

  return { collapsed, scrollable: !collapsed && scrollReady, setCollapsed: choose };
}
