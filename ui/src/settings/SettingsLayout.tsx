import { Outlet } from "react-router-dom";

export function SettingsLayout() {
  return (
    <div>
      <h1>Settings</h1>
      <Outlet />
    </div>
  );
}
