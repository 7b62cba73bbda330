// The frame of the main window: title band, tab row, module sidebar and the routed page.
// The content area is keyed by the company, so a company change builds the page afresh.
import { lazy, Suspense } from "react";
import { Outlet, useLocation } from "react-router-dom";
import { showsSidebar } from "../routing";
import { PagePlaceholder } from "../routing/PagePlaceholder";
import { currentCompanyIdAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import { SidebarSkeleton } from "../sidebar/SidebarSkeleton";
import { RouteTabSync, TabBarRow } from "../tabs";
import { useCompanyRoutes } from "./useCompanyRoutes";
import { useSessionLifecycle } from "./useSessionLifecycle";
import { useWindowGeometry } from "./useWindowGeometry";
import "./mainLayout.css";

const ModuleSidebar = lazy(() => import("../sidebar/ModuleSidebar"));

export function MainLayout() {
  useSessionLifecycle();
  useCompanyRoutes();
  useWindowGeometry();
  const { pathname } = useLocation();
  const companyId = useAtomValue(currentCompanyIdAtom);

  return (
    <div className="main-layout">
      <header className="main-layout-band" data-drag-region>
        <RouteTabSync />
      </header>
      <div className="main-layout-tabs">
        <TabBarRow />
      </div>
      <div className="main-layout-content" key={companyId ?? "_none"}>
        {showsSidebar(pathname) && (
          <Suspense fallback={<SidebarSkeleton />}>
            <ModuleSidebar />
          </Suspense>
        )}
        <main className="main-layout-page">
          <Suspense fallback={<PagePlaceholder />}>
            <Outlet />
          </Suspense>
        </main>
      </div>
    </div>
  );
}
