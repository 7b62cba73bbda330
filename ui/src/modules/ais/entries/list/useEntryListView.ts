// How the entry list shows its page: the width it has, the view, the open menus, the opened
// entry and the detail dialog, and the export of the page shown.
import { useEffect, useRef, useState } from "react";
import { fmt } from "../../../../kit/money";
import { useOutsidePress } from "../../../../kit/useOutsidePress";
import { currentCompanyAtom } from "../../../../shell/session";
import { useAtomValue } from "../../../../shell/state/jotai";
import { buildCompanyHeader, exportCsv, exportXlsx, utcDateStamp } from "../../export";
import type { Entry } from "../types";
import { figureColumnWidth } from "../../shared/figureWidth";
import { exportRows, matchingPreset, menuEdge, pageFigures } from "./listRules";

function useWidth() {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(1000);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([item]) => item && setWidth(item.contentRect.width));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

export interface ListQueryView {
  entries: readonly Entry[];
  filterType: string;
  filterFrom: string;
  filterTo: string;
  isLoading: boolean;
}

export function useEntryListView({ entries, filterType, filterFrom, filterTo, isLoading }: ListQueryView) {
  const company = useAtomValue(currentCompanyAtom);
  const { ref: widthRef, width } = useWidth();
  const [view, setView] = useState<"card" | "ledger">("card");
  const [filterOpen, setFilterOpen] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);
  const [exportEdge, setExportEdge] = useState<"left" | "right">("right");
  const [customOpen, setCustomOpen] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const [detail, setDetail] = useState<Entry | null>(null);
  const filterRef = useOutsidePress(filterOpen, () => setFilterOpen(false));
  const exportRef = useOutsidePress(exportOpen, () => setExportOpen(false));

  const toggleExport = (button: HTMLElement) => {
    const list = widthRef.current;
    if (list) setExportEdge(menuEdge(button.getBoundingClientRect(), list.getBoundingClientRect()));
    setExportOpen((open) => !open);
  };

  // While the next page loads, the entries held are the previous query's: nothing to export yet.
  const canExport = !isLoading && entries.length > 0;
  const runExport = (format: "xlsx" | "csv") => {
    setExportOpen(false);
    if (!canExport) return;
    const rows = exportRows(entries);
    const fileName = `Ecritures_${utcDateStamp()}`;
    if (format === "xlsx") exportXlsx(rows, fileName, "Écritures", buildCompanyHeader(company, "Journal des Écritures"));
    else exportCsv(rows, fileName);
  };

  return {
    widthRef,
    filterRef,
    exportRef,
    narrow: width < 768,
    tiny: width < 500,
    view,
    setView,
    filterOpen,
    setFilterOpen,
    customOpen,
    setCustomOpen,
    exportOpen,
    exportEdge,
    toggleExport,
    runExport,
    canExport,
    openId,
    toggleEntry: (id: string) => setOpenId((current) => (current === id ? null : id)),
    detail,
    setDetail,
    filterActive: filterType !== "all" || !!filterFrom || !!filterTo,
    markedPreset: customOpen || filterFrom || filterTo ? matchingPreset(filterFrom, filterTo, new Date()) : null,
    figureWidth: figureColumnWidth(pageFigures(entries, fmt)),
  };
}
