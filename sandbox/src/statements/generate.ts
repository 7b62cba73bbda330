// Generated statements of a fiscal year: what POST /statements computes and keeps.
import { entriesIn, trialBalance } from "../books/trialBalance.js";
import type { Books, StatementRecord } from "../data/types.js";
import { badRequest } from "../http/errors.js";
import { bilanData, type SheetResults } from "./balanceSheet.js";
import { g50Data, netResult, tcrData } from "./incomeAndG50.js";

export interface StatementRequest {
  report_type: StatementRecord["report_type"];
  fiscal_year: number;
  month: number | null;
}

const TYPES = ["BILAN", "TCR", "G50"] as const;

export function readStatementRequest(body: Record<string, unknown>, books: Books): StatementRequest {
  const type = body.report_type;
  if (typeof type !== "string" || !(TYPES as readonly string[]).includes(type)) {
    throw badRequest("report_type must be BILAN, TCR or G50");
  }
  const year = body.fiscal_year;
  if (typeof year !== "number" || !books.fiscal_years.some((f) => f.year === year)) {
    throw badRequest(`No fiscal year ${String(year)} for this company`);
  }
  let month: number | null = null;
  if (type === "G50") {
    const m = body.month;
    if (typeof m !== "number" || !Number.isInteger(m) || m < 1 || m > 12) throw badRequest("month must be 1 to 12 for a G50");
    month = m;
  }
  return { report_type: type as StatementRequest["report_type"], fiscal_year: year, month };
}

function yearBounds(books: Books, year: number): { from: string; to: string } {
  const fy = books.fiscal_years.find((f) => f.year === year);
  return fy ? { from: fy.start_date, to: fy.end_date } : { from: `${year}-01-01`, to: `${year}-12-31` };
}

/** The year's result and what the years before it left unreported, up to the year's end. */
function sheetResults(books: Books, year: { from: string; to: string }): SheetResults {
  const upToEnd = entriesIn(books.entries, { to: year.to });
  return {
    year: netResult(upToEnd.filter((e) => e.date >= year.from)),
    earlier: netResult(upToEnd.filter((e) => e.date < year.from)),
  };
}

export function statementData(books: Books, req: StatementRequest): unknown {
  const year = yearBounds(books, req.fiscal_year);
  const previous = yearBounds(books, req.fiscal_year - 1);
  switch (req.report_type) {
    case "BILAN":
      return bilanData(
        trialBalance(books, { date: year.to, aggregates: false }).accounts,
        sheetResults(books, year),
        trialBalance(books, { date: previous.to, aggregates: false }).accounts,
        sheetResults(books, previous),
      );
    case "TCR":
      return tcrData(
        entriesIn(books.entries, year),
        entriesIn(books.entries, previous),
        new Map(books.accounts.map((a) => [a.num, a.name])),
      );
    case "G50": {
      const mm = String(req.month).padStart(2, "0");
      const prefix = `${req.fiscal_year}-${mm}`;
      return g50Data(books.entries.filter((e) => e.date.startsWith(prefix)));
    }
  }
}
