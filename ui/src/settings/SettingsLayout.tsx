import { useState } from "react";
import { NavLink, Outlet, useLocation } from "react-router-dom";
import { SampleDataNotice } from "../kit/SampleDataNotice";
import { filterNav, isSamplePage, NAV_GROUPS } from "./navigation";
import { SearchInput } from "./primitives";
import { ink } from "./palette";
import { COLOURS } from "../kit/tokens";

export function SettingsLayout() {
  const [query, setQuery] = useState("");
  const groups = filterNav(NAV_GROUPS, query);
  const route = useLocation().pathname.split("/").filter(Boolean).at(-1) ?? "";

  return (
    <div style={{ display: "flex", height: "100%", minHeight: 0, background: ink[50] }}>
      <nav
        aria-label="Settings"
        style={{
          width: 220,
          flex: "none",
          padding: 16,
          borderInlineEnd: `1px solid ${ink[200]}`,
          background: COLOURS.surface,
          overflowY: "auto",
        }}
      >
        <h2 style={{ margin: "0 0 12px", fontSize: 16, fontWeight: 700, color: ink[900] }}>Settings</h2>
        <SearchInput value={query} onChange={setQuery} placeholder="Search" />
        {groups.length === 0 && (
          <p style={{ fontSize: 12, color: ink[500], marginTop: 12 }}>{`No match for "${query}".`}</p>
        )}
        {groups.map((group) => (
          <div key={group.title} role="group" aria-label={group.title} style={{ marginTop: 16 }}>
            <div
              style={{
                fontSize: 10,
                fontWeight: 600,
                textTransform: "uppercase",
                letterSpacing: "0.1em",
                color: ink[400],
                marginBottom: 4,
              }}
            >
              {group.title}
            </div>
            {group.items.map((item) => (
              <NavLink
                key={item.route}
                to={`/settings/${item.route}`}
                style={({ isActive }) => ({
                  display: "block",
                  padding: "6px 10px",
                  borderRadius: 6,
                  fontSize: 13,
                  textDecoration: "none",
                  color: isActive ? ink[900] : ink[700],
                  fontWeight: isActive ? 600 : 500,
                  background: isActive ? ink[100] : "transparent",
                  boxShadow: isActive ? `inset 3px 0 0 ${ink[900]}` : "none",
                })}
              >
                {item.label}
              </NavLink>
            ))}
          </div>
        ))}
      </nav>
      <div style={{ flex: 1, minWidth: 0, overflowY: "auto", padding: "24px 32px" }}>
        {isSamplePage(route) && <SampleDataNotice />}
        <Outlet />
      </div>
    </div>
  );
}
