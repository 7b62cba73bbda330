import { useCallback, useReducer } from "react";
import { sampleArticles } from "../data/sampleArticles";
import { StockToast } from "../parts/StockToast";
import { articlesReducer, initialArticlesState } from "../rules/articlesPageState";
import { ArticleDetail } from "./ArticleDetail";
import { ArticleList } from "./ArticleList";
import { NewArticleForm } from "./NewArticleForm";
import { StockPage } from "./StockPage";

export function ArticlesScreen() {
  const [state, dispatch] = useReducer(articlesReducer, sampleArticles, initialArticlesState);
  const toastDone = useCallback((id: number) => dispatch({ type: "toastDone", id }), []);
  const selected = state.articles.find((article) => article.id === state.selectedId);
  return (
    <StockPage className="stk-articles">
      {state.mode === "new" ? (
        <NewArticleForm
          articles={state.articles}
          onSave={(article) => dispatch({ type: "create", article: { ...article, id: String(Date.now()) } })}
          onCancel={() => dispatch({ type: "back" })}
        />
      ) : state.mode === "detail" && selected ? (
        <ArticleDetail
          article={selected}
          onUpdate={(id, patch) => dispatch({ type: "update", id, patch })}
          onDelete={(id) => dispatch({ type: "delete", id })}
          back={() => dispatch({ type: "back" })}
        />
      ) : (
        <ArticleList
          articles={state.articles}
          search={state.search}
          category={state.category}
          collapsed={state.collapsed}
          onSearch={(text) => dispatch({ type: "search", text })}
          onFilter={(category) => dispatch({ type: "filter", category })}
          onToggleGroup={(category) => dispatch({ type: "toggleGroup", category })}
          onOpen={(id) => dispatch({ type: "open", id })}
          onNew={() => dispatch({ type: "new" })}
        />
      )}
      <StockToast toast={state.toast} onDone={toastDone} />
    </StockPage>
  );
}
