// The neutral stand-in shown while a page's code loads.
import { Suspense, type ComponentType, type LazyExoticComponent } from "react";
import "./pagePlaceholder.css";

export function PagePlaceholder() {
  return <div className="page-placeholder" data-testid="page-placeholder" />;
}

export function withSuspense(Page: LazyExoticComponent<ComponentType> | ComponentType) {
  return (
    <Suspense fallback={<PagePlaceholder />}>
      <Page />
    </Suspense>
  );
}
