// A group of heading-only pages under "/cms".
import type { RouteObject } from "react-router-dom";

const heading = (text: string) => <h1>{text}</h1>;

export const cmsRoutes: RouteObject = {
  path: "cms",
  children: [
    { index: true, element: heading("CMS Home") },
    { path: "dashboard", element: heading("CMS Dashboard") },
    { path: "users", element: heading("CMS Users") },
    { path: "users/:id", element: heading("CMS User Details") },
    { path: "posts", element: heading("CMS Posts") },
    { path: "posts/create", element: heading("Create Post") },
    { path: "posts/:id/edit", element: heading("Edit Post") },
    { path: "categories", element: heading("CMS Categories") },
    { path: "settings", element: heading("CMS Settings") },
  ],
};
