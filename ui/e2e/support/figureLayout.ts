// Figures at their widest: an entry of thirteen-digit amounts with cents, and the check that no
// figure on screen is cut, wrapped or overlapped.
import type { Page } from "playwright-core";
import type { App } from "./app";

const SETIF = "b0c1e000-0000-4000-8000-000000000001";
const SOUMMAM = "b0c1e000-0000-4000-8000-000000000003";

// Thirteen digits and the cents on both sides of the books, so every view and total holds such figures.
const BIG = 9_876_543_210_987.65;
const SMALLER = 1_234_567_890_123.45;
const LINES = [
  { account_num: "411", debit: BIG, credit: 0, tier_id: SETIF, label: null, sort_order: 0 },
  { account_num: "700", debit: 0, credit: BIG, tier_id: null, label: null, sort_order: 1 },
  { account_num: "600", debit: SMALLER, credit: 0, tier_id: null, label: null, sort_order: 2 },
  { account_num: "401001", debit: 0, credit: SMALLER, tier_id: SOUMMAM, label: null, sort_order: 3 },
];

/** A figure of thirteen digits and cents, in any of the screens' groupings. */
export const THIRTEEN_DIGITS = /\d\D\d{3}\D\d{3}\D\d{3}\D\d{3}[.,]\d\d/;

/** Posts "Très grands montants" to company 1 on 30 June 2026; answers the HTTP status. */
export async function postThirteenDigitEntry(app: App): Promise<number> {
  const posted = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries`, {
    method: "POST",
    headers: { Authorization: `Bearer ${app.host.store.entries().auth_token}`, "Content-Type": "application/json" },
    body: JSON.stringify({ date: "2026-06-30", label: "Très grands montants", lines: LINES, entry_source: "manual" }),
  });
  return posted.status;
}

/**
 * The figure cells (`selector`, those whose text matches `figure`) whose text is cut by its cell, wrapped onto
 * a second line, run past its cell into a neighbour, or drawn past the edge of a box that clips it
 * (the window included); with `scrolls`, a box that scrolls sideways does not count as clipping.
 */
export function faultyFigures(page: Page, selector = "td.num", { scrolls = false, figure = /\d/ } = {}) {
  return page.locator(selector).evaluateAll(
    (cells, { sideways, pattern }) =>
      cells.flatMap((cell) => {
        const text = cell.textContent ?? "";
        if (!new RegExp(pattern).test(text)) return [];
        const range = document.createRange();
        range.selectNodeContents(cell);
        const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
        const drawn = range.getBoundingClientRect();
        const box = cell.getBoundingClientRect();
        let clip = { left: 0, right: document.documentElement.clientWidth };
        for (let up = cell.parentElement; up; up = up.parentElement) {
          const overflow = getComputedStyle(up).overflowX;
          if (overflow === "visible" || (sideways && (overflow === "auto" || overflow === "scroll"))) continue;
          const edge = up.getBoundingClientRect();
          clip = { left: Math.max(clip.left, edge.left + up.clientLeft), right: Math.min(clip.right, edge.left + up.clientLeft + up.clientWidth) };
        }
        const faults = [
          cell.scrollWidth > cell.clientWidth + 1 && "cut",
          lines.size > 1 && "wrapped",
          (drawn.left < box.left - 0.5 || drawn.right > box.right + 0.5) && "overlaps",
          !sideways && (box.left < clip.left - 0.5 || box.right > clip.right + 0.5) && "outside",
        ].filter(Boolean);
        return faults.length > 0 ? [`${text}: ${faults.join(", ")}`] : [];
      }),
    { sideways: scrolls, pattern: figure.source },
  );
}
