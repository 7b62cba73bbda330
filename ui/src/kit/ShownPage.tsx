// Marks its children as one page (or a view within one): the reads begun while it is the deepest
// shown are stopped when it goes.
import { createContext, useContext, useLayoutEffect, type ReactNode } from "react";
import { shownPage } from "./pageReads";

const Depth = createContext(0);

export function ShownPage({ children }: { children: ReactNode }) {
  const depth = useContext(Depth) + 1;
  // Before any effect of the page runs, so the reads its effects begin are its own.
  useLayoutEffect(() => shownPage.enter(depth), [depth]);
  return <Depth.Provider value={depth}>{children}</Depth.Provider>;
}
