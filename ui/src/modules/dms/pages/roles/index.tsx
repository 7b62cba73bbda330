// Roles and permissions share one file: the roles page is the default, permissions a named export.
import { NamedPage } from "../../../common/NamedPage";

export default function RolesPage() {
  return <NamedPage title="Roles" />;
}

export function PermissionsPage() {
  return <NamedPage title="Permissions" />;
}
