import type { Article } from "../data/types";
import { toNumber } from "./decimal";
import { readArticleNumber } from "./numberReaders";

export interface NewArticleInput {
  code: string;
  name: string;
  category: number;
  unit: string;
  price: string;
  qty: string;
  price_editable: boolean;
}

export type NewArticleField = "code" | "name" | "price";
export type NewArticleErrors = Partial<Record<NewArticleField, string>>;

export type NewArticleResult =
  | { ok: true; article: Omit<Article, "id"> }
  | { ok: false; errors: NewArticleErrors };

/** Reads an article-form number, or `fallback` when the text has none. */
export function articleNumberOr(text: string, fallback: number): number {
  const value = readArticleNumber(text);
  return value ? toNumber(value) : fallback;
}

/** Checks a new article, collecting every error at once; the codes compare exactly. */
export function checkNewArticle(input: NewArticleInput, articles: readonly Article[]): NewArticleResult {
  const errors: NewArticleErrors = {};
  const code = input.code.trim();
  const name = input.name.trim();
  if (code === "") errors.code = "Code required";
  else if (articles.some((article) => article.code === code)) errors.code = "Code already exists";
  if (name === "") errors.name = "Name required";
  const price = readArticleNumber(input.price);
  if (price === null) errors.price = "Valid price required";
  if (price === null || Object.keys(errors).length > 0) return { ok: false, errors };
  return {
    ok: true,
    article: {
      code,
      name,
      category: input.category,
      unit: input.unit.trim() || "pcs",
      price: toNumber(price),
      qty: articleNumberOr(input.qty, 0),
      price_editable: input.price_editable,
    },
  };
}

export interface ArticleEdit {
  code: string;
  name: string;
  unit: string;
  price: string;
  category: number;
}

/** The patch the detail screen saves: nothing is checked, an unreadable price becomes 0. */
export function articlePatch(edit: ArticleEdit): Pick<Article, "code" | "name" | "unit" | "price" | "category"> {
  return { name: edit.name, code: edit.code, unit: edit.unit, price: articleNumberOr(edit.price, 0), category: edit.category };
}
