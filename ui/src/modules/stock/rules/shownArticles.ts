import type { Article } from "../data/types";
import { fromNumber, mul, sum, toMoney } from "./decimal";
import { matchesSearch } from "./searchText";

export interface ArticleGroup {
  category: number;
  articles: Article[];
  /** Sum of price × qty of the group's shown articles. */
  value: number;
}

/** The articles the list and the valuation show: sorted by code, filtered, searched. */
export function shownArticles(articles: readonly Article[], category: number | null, search: string): Article[] {
  return [...articles]
    .sort((a, b) => a.code.localeCompare(b.code))
    .filter((article) => category === null || article.category === category)
    .filter((article) => matchesSearch(search, [article.code, article.name]));
}

export function stockValue(articles: readonly Article[]): number {
  return toMoney(sum(articles.map((article) => mul(fromNumber(article.price), fromNumber(article.qty)))));
}

/** Groups in ascending category number, each keeping the code order of its articles. */
export function groupByCategory(articles: readonly Article[]): ArticleGroup[] {
  const byCategory = new Map<number, Article[]>();
  for (const article of articles) {
    const group = byCategory.get(article.category);
    if (group) group.push(article);
    else byCategory.set(article.category, [article]);
  }
  return [...byCategory.entries()]
    .sort(([a], [b]) => a - b)
    .map(([category, members]) => ({ category, articles: members, value: stockValue(members) }));
}
