// Keeps the current route as a custom tab.
import { Plus } from "lucide-react";
import { useLocation } from "react-router-dom";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { openCustomTabAtom } from "./tabsAtoms";
import { tabsAtom } from "./tabsCells";
import { titleFromPath } from "./tabTemplates";

export function PinRouteButton() {
  const { pathname } = useLocation();
  const tabs = useAtomValue(tabsAtom);
  const openCustom = useSetAtom(openCustomTabAtom);
  const alreadyOpen = tabs.some((tab) => tab.path === pathname);
  const label = alreadyOpen ? "Already open" : "Pin current route as tab";
  return (
    <button
      type="button"
      className="vesk-tab-pin-route"
      title={label}
      aria-label={label}
      disabled={alreadyOpen}
      onClick={() => openCustom({ path: pathname, title: titleFromPath(pathname) })}
    >
      <Plus size={14} aria-hidden />
    </button>
  );
}
