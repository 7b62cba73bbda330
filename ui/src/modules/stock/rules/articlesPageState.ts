// The articles page's state: the list, the screen shown and the list's own view settings.
import type { Article } from "../data/types";
import { toggled } from "../../../kit/sets";

export type ArticlesMode = "list" | "detail" | "new";

export interface ArticlesPageState {
  articles: Article[];
  mode: ArticlesMode;
  selectedId: string | null;
  search: string;
  category: number | null;
  collapsed: ReadonlySet<number>;
  toast: { id: number; text: string } | null;
}

export type ArticlesAction =
  | { type: "search"; text: string }
  | { type: "filter"; category: number | null }
  | { type: "toggleGroup"; category: number }
  | { type: "open"; id: string }
  | { type: "new" }
  | { type: "back" }
  | { type: "create"; article: Article }
  | { type: "update"; id: string; patch: Partial<Article> }
  | { type: "delete"; id: string }
  | { type: "toastDone"; id: number };

export function initialArticlesState(articles: readonly Article[]): ArticlesPageState {
  return { articles: [...articles], mode: "list", selectedId: null, search: "", category: null, collapsed: new Set(), toast: null };
}

function toList(state: ArticlesPageState, articles: Article[], text: string): ArticlesPageState {
  const id = (state.toast?.id ?? 0) + 1;
  return { ...state, articles, mode: "list", selectedId: null, toast: { id, text } };
}

export function articlesReducer(state: ArticlesPageState, action: ArticlesAction): ArticlesPageState {
  switch (action.type) {
    case "search":
      return { ...state, search: action.text };
    case "filter":
      return { ...state, category: action.category };
    case "toggleGroup": {
      return { ...state, collapsed: toggled(state.collapsed, action.category) };
    }
    case "open":
      return { ...state, mode: "detail", selectedId: action.id };
    case "new":
      return { ...state, mode: "new", selectedId: null };
    case "back":
      return { ...state, mode: "list", selectedId: null };
    case "create":
      return toList(state, [...state.articles, action.article], `Article ${action.article.code} created`);
    case "update":
      return toList(
        state,
        state.articles.map((article) => (article.id === action.id ? { ...article, ...action.patch } : article)),
        "Article updated",
      );
    case "delete":
      return toList(
        state,
        state.articles.filter((article) => article.id !== action.id),
        "Article deleted",
      );
    case "toastDone":
      return state.toast?.id === action.id ? { ...state, toast: null } : state;
  }
}
