// The lines of the receipt and sale forms: texts as typed, filled from and cleared of an article.
import type { Article } from "../data/types";
import { fromNumber, mul, round, toText } from "./decimal";

export interface ReceiptFormLine {
  id: string;
  article_id: string;
  article_code: string;
  article_name: string;
  article_category: number;
  article_price_default: number;
  price_editable: boolean;
  qty: string;
  unit: string;
  unit_price: string;
}

export interface SaleFormLine {
  id: string;
  article_id: string;
  article_name: string;
  qty: string;
  unit: string;
  sale_price: string;
  discount: string;
}

export function newLineId(): string {
  return Math.random().toString(36).slice(2, 10);
}

export function emptyReceiptLine(id = newLineId()): ReceiptFormLine {
  return {
    id,
    article_id: "",
    article_code: "",
    article_name: "",
    article_category: 0,
    article_price_default: 0,
    price_editable: true,
    qty: "",
    unit: "",
    unit_price: "",
  };
}

export function emptySaleLine(id = newLineId()): SaleFormLine {
  return { id, article_id: "", article_name: "", qty: "", unit: "", sale_price: "", discount: "0" };
}

/** Fills a receipt line from an article; the quantity is never touched. */
export function fillReceiptLine(line: ReceiptFormLine, article: Article): ReceiptFormLine {
  return {
    ...line,
    article_id: article.id,
    article_code: article.code,
    article_name: article.name,
    article_category: article.category,
    article_price_default: article.price,
    price_editable: article.price_editable,
    unit: article.unit,
    unit_price: String(article.price),
  };
}

/** Clears a receipt line's article, keeping `code` as the line's code text and the quantity. */
export function clearReceiptLine(line: ReceiptFormLine, code = ""): ReceiptFormLine {
  const empty = emptyReceiptLine(line.id);
  return { ...empty, article_code: code, qty: line.qty };
}

function findByCode(articles: readonly Article[], code: string): Article | undefined {
  const wanted = code.toLowerCase();
  return articles.find((article) => article.code.toLowerCase() === wanted);
}

/** The code cell's commit: empty clears, a known code (any case) fills, anything else stays as typed. */
export function commitArticleCode(line: ReceiptFormLine, text: string, articles: readonly Article[]): ReceiptFormLine {
  const code = text.trim();
  if (code === "") return clearReceiptLine(line);
  const article = findByCode(articles, code);
  // Leaving the cell on the line's own article keeps the line as it is (a negotiated price stays).
  if (article && article.id === line.article_id) return line;
  return article ? fillReceiptLine(line, article) : clearReceiptLine(line, code);
}

/** The catalogue price with the sale margin: price × 1.2, rounded to a whole number (halves up). */
export function salePriceOf(price: number): string {
  return toText(round(mul(fromNumber(price), { units: 12n, scale: 1 }), 0));
}

export function fillSaleLine(line: SaleFormLine, article: Article): SaleFormLine {
  return { ...line, article_id: article.id, article_name: article.name, unit: article.unit, sale_price: salePriceOf(article.price) };
}
