import { ChevronDown, ChevronRight, Plus } from "lucide-react";
import { categoryOf } from "../data/stockCategories";
import { STOCK_LOW_QTY } from "../data/thresholds";
import type { Article } from "../data/types";
import { CategoryFilter } from "../parts/CategoryFilter";
import { CodeBadge } from "../parts/CodeBadge";
import { SearchField } from "../parts/SearchField";
import { formatStockNumber } from "../rules/formatStockNumber";
import { groupByCategory, shownArticles } from "../rules/shownArticles";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  articles: readonly Article[];
  search: string;
  category: number | null;
  collapsed: ReadonlySet<number>;
  onSearch: (text: string) => void;
  onFilter: (category: number | null) => void;
  onToggleGroup: (category: number) => void;
  onOpen: (id: string) => void;
  onNew: () => void;
}

export function ArticleList({ articles, search, category, collapsed, onSearch, onFilter, onToggleGroup, onOpen, onNew }: Props) {
  const groups = groupByCategory(shownArticles(articles, category, search));
  return (
    <>
      <div className="stk-toolbar stk-sticky">
        <SearchField value={search} placeholder="Search articles..." onChange={onSearch} />
        <CategoryFilter value={category} onChange={onFilter} />
        <button type="button" className="stk-primary" onClick={onNew}>
          <Plus size={14} aria-hidden /> New Article
        </button>
      </div>
      <div className="stk-card">
        <table className="stk-table">
          <colgroup>
            <col style={{ width: 90 }} />
            <col />
            <col style={{ width: 80 }} />
            <col style={{ width: 100 }} />
            <col style={{ width: 90 }} />
          </colgroup>
          <thead>
            <tr>
              <th>Code</th>
              <th>Name</th>
              <th>Unit</th>
              <th className="stk-num">Price (DA)</th>
              <th className="stk-num">Qty</th>
            </tr>
          </thead>
          <tbody>
            {groups.length === 0 && (
              <tr>
                <td colSpan={5} className="stk-empty">
                  No articles found
                </td>
              </tr>
            )}
            {groups.map((group) => {
              const { label, color } = categoryOf(group.category);
              const open = !collapsed.has(group.category);
              return [
                <tr key={`c${group.category}`} className="stk-group" onClick={() => onToggleGroup(group.category)}>
                  <td colSpan={5}>
                    {open ? <ChevronDown size={14} aria-hidden /> : <ChevronRight size={14} aria-hidden />}
                    <span className="stk-mono" style={{ color }}>
                      {group.category}
                    </span>
                    <span className="stk-group-label">{label}</span>
                    <span className="stk-count">{group.articles.length}</span>
                    <span className="stk-group-value stk-mono">{formatStockNumber(group.value)} DA</span>
                  </td>
                </tr>,
                ...(open
                  ? group.articles.map((article) => (
                      <tr key={article.id} className="stk-row" onClick={() => onOpen(article.id)}>
                        <td>
                          <CodeBadge code={article.code} category={article.category} />
                        </td>
                        <td>{article.name}</td>
                        <td className="stk-muted">{article.unit}</td>
                        <td className="stk-num stk-mono">{formatStockNumber(article.price)}</td>
                        <td className="stk-num stk-mono" style={{ color: article.qty < STOCK_LOW_QTY ? COLOURS.danger : COLOURS.success }}>
                          {article.qty}
                        </td>
                      </tr>
                    ))
                  : []),
              ];
            })}
          </tbody>
        </table>
      </div>
    </>
  );
}
