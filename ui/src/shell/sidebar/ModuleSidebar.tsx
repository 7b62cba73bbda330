// The module's navigation column, collapsible to an icon rail per company and module.
import { PanelLeftClose, PanelLeftOpen } from "lucide-react";
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router-dom";
import { Tooltip } from "../../kit/Tooltip";
import { currentCompanyIdAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import type { SidebarItem, SidebarModule } from "./sidebarConfig";
import { isItemCurrent, itemTarget, labelIn, moduleForPath } from "./sidebarRules";
import { useSidebarCollapse } from "./useSidebarCollapse";
import "./sidebar.css";
import "../../kit/motion.css";

function SidebarLink({ module, item, path, collapsed, language }: {
  module: SidebarModule;
  item: SidebarItem;
  path: string;
  collapsed: boolean;
  language: string;
}) {
  const current = isItemCurrent(module, item, path);
  const label = labelIn(item.label, language);
  const Icon = item.icon;
  const ref = useRef<HTMLAnchorElement>(null);
  const [pointed, setPointed] = useState(false);
  const point = () => setPointed(true);
  const leave = () => setPointed(false);
  return (
    <>
      <Link
        ref={ref}
        to={itemTarget(module, item)}
        className={`sidebar-link${current ? " is-current" : ""}`}
        aria-current={current ? "page" : undefined}
        aria-label={collapsed ? label : undefined}
        onMouseEnter={point}
        onMouseLeave={leave}
        onFocus={point}
        onBlur={leave}
      >
        <Icon size={15} strokeWidth={current ? 2.5 : 1.8} aria-hidden />
        {!collapsed && <span>{label}</span>}
      </Link>
      {/* At the window's level: the rail's scroll box clips anything drawn beside it. Beside the
          link, not in it, so the link's element is in place when the tooltip is measured. */}
      <Tooltip anchor={ref} label={label} open={collapsed && pointed} className="sidebar-tooltip" />
    </>
  );
}

function ModuleColumn({ module, path }: { module: SidebarModule; path: string }) {
  const { t, i18n } = useTranslation("common");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const { collapsed, scrollable, setCollapsed } = useSidebarCollapse(companyId, module.moduleKey);
  const language = i18n.language || "en";
  const link = (item: SidebarItem) => (
    <SidebarLink key={item.to} module={module} item={item} path={path} collapsed={collapsed} language={language} />
  );
  return (
    <aside className={`module-sidebar${collapsed ? " is-collapsed" : ""}`} data-module={module.moduleKey}>
      <nav className={`sidebar-links${scrollable ? " is-scrollable" : ""}`}>
        {module.sections.map((section, index) => (
          <div key={section.key} className="sidebar-section">
            {index > 0 && <hr className="sidebar-divider" />}
            {!collapsed && section.label && <div className="sidebar-caption">{labelIn(section.label, language)}</div>}
            {section.items.map(link)}
          </div>
        ))}
      </nav>
      <hr className="sidebar-divider" />
      <div className="sidebar-bottom">{module.bottom.map(link)}</div>
      <div className="sidebar-footer">
        {collapsed ? (
          <button type="button" className="sidebar-badge" aria-label="Expand sidebar" onClick={() => setCollapsed(false)}>
            <PanelLeftOpen size={14} aria-hidden />
          </button>
        ) : (
          <>
            <span className="sidebar-badge">{module.badge}</span>
            <div className="sidebar-title">
              <div className="sidebar-title-main">{t(`modules.${module.moduleKey}.title`)}</div>
              <div className="sidebar-title-sub">{t(`modules.${module.moduleKey}.subtitle`)}</div>
            </div>
            <button type="button" className="sidebar-collapse" aria-label="Collapse sidebar" onClick={() => setCollapsed(true)}>
              <PanelLeftClose size={14} aria-hidden />
            </button>
          </>
        )}
      </div>
    </aside>
  );
}

export function ModuleSidebar() {
  const { pathname } = useLocation();
  const module = moduleForPath(pathname);
  if (!module) return null;
  // Keyed by module so the collapse state is read afresh when the module changes.
  return <ModuleColumn key={module.moduleKey} module={module} path={pathname} />;
}

export default ModuleSidebar;
